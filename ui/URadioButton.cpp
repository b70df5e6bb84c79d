#include "URadioButton.h"

#include <QKeyEvent>

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent)
{
    FollowChecked(isChecked());
    connect(this, &QAbstractButton::toggled, this, &TRadioButton::FollowChecked);
}

bool TRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

// Qt on its own keeps Tab on the button last focused.
void TRadioButton::FollowChecked(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

// Qt on its own moves only towards a button that lies in the arrow's direction,
// and never round.
void TRadioButton::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    default:
        break;
    }
    if (step == 0 || parentWidget() == nullptr) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // The group: the radio buttons beside this one, in the order they were made.
    QList<TRadioButton*> group;
    for (auto* sibling : parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->isEnabled() && !sibling->isHidden())
            group.append(sibling);
    const auto size = group.size();
    TRadioButton* next = group.at((group.indexOf(this) + step + size) % size);
    if (next != this) {
        next->click();
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}
