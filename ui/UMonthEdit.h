#pragma once

#include <QDateEdit>

// A box for a year and month ("2026-12"). Tab leaves it for the next control,
// as it leaves every other box, instead of moving from the year to the month;
// the arrow keys still move between them.
class TMonthEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TMonthEdit(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
