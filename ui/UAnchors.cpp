#include "UAnchors.h"

#include <QEvent>
#include <QWidget>

TAnchors::TAnchors(QWidget* body, QSize designSize)
    : QObject(body), body(body), designSize(designSize)
{
    body->installEventFilter(this);
}

void TAnchors::AnchorRight(QWidget* child)
{
    anchored.append({child, child->geometry()});
    Place(anchored.back());
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == body && event->type() == QEvent::Resize)
        for (const Anchored& a : anchored)
            Place(a);
    return false;
}

void TAnchors::Place(const Anchored& a) const
{
    a.widget->setGeometry(a.design.translated(body->width() - designSize.width(), 0));
}
