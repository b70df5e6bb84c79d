#include "UMonthEdit.h"

TMonthEdit::TMonthEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM"));
}

// Past QDateTimeEdit's own, which moves between the year and the month first.
bool TMonthEdit::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}
