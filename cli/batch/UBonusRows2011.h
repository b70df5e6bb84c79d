#pragma once

#include "URows2011.h"

// A staff's year-end bonuses under the 2011 schedule, each row as the bonus
// page computes and shows it, with the dead zone that holds it.
class TBonusRows2011 : public TBatchKind
{
public:
    const TColumns& Inputs() const override;
    const std::vector<std::string_view>& Results() const override;
    void Compute(const TBatchRow& row, TBatchResult& result) override;
    std::string TotalText() const override { return total.Text(); }
    std::string TotalFigure() const override { return total.Figure(); }

private:
    Rows2011::TTotal total;
};
