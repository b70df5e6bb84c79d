#pragma once

#include "UEmployeeStates.h"
#include "ULawRows.h"

// Residents' cumulative withholding over a payroll of many employees and
// months: each row one employee's month, the employees in any order, each
// employee's months in order. Only a small running state per employee is kept.
class TWithholdRows : public TBatchKind
{
public:
    const TColumns& Inputs() const override;
    const std::vector<std::string_view>& Results() const override;
    void Compute(const TBatchRow& row, TBatchResult& result) override;
    std::string TotalText() const override { return total.Text(); }
    std::string TotalFigure() const override { return total.Figure(); }

private:
    TEmployeeStates states;
    LawRows::TTotal total;
};
