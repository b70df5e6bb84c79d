#include "UButton.h"

#include <QKeyEvent>

namespace {

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (!IsEnter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        setDown(true);
}

void TButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!IsEnter(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    // Not down: the key went down elsewhere, or the focus left in between.
    if (!event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
    }
}
