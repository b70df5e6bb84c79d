#pragma once

#include "ULawRows.h"

// A staff's year-end bonuses taxed by themselves under the laws from October
// 2018, each with the dead zone that holds it.
class TLawBonusRows : public TBatchKind
{
public:
    explicit TLawBonusRows(const TLawRules& rules) : rules(rules) {}

    const TColumns& Inputs() const override;
    const std::vector<std::string_view>& Results() const override;
    void Compute(const TBatchRow& row, TBatchResult& result) override;
    std::string TotalText() const override { return total.Text(); }
    std::string TotalFigure() const override { return total.Figure(); }

private:
    const TLawRules& rules;
    TLawBonusManager bonuses; // keeps the dead zones, the same for every row
    LawRows::TTotal total;
};
