#pragma once

#include "ULawRows.h"

// A staff's wages of one month under the laws from October 2018: everyone's
// under the 2018 transition, from 2019 the non-residents' (a resident's month
// alone is refused: it is withheld over the year).
class TLawWageRows : public TBatchKind
{
public:
    explicit TLawWageRows(const TLawRules& rules) : rules(rules) {}

    const TColumns& Inputs() const override;
    const std::vector<std::string_view>& Results() const override;
    void Compute(const TBatchRow& row, TBatchResult& result) override;
    std::string TotalText() const override { return total.Text(); }
    std::string TotalFigure() const override { return total.Figure(); }

private:
    const TLawRules& rules;
    LawRows::TTotal total;
};
