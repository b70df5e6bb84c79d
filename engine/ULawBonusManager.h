#pragma once

#include "UBonusChoiceInfo.h"
#include "ULawBonusInfo.h"
#include "ULawDeadZoneInfo.h"

#include <optional>

// The year-end bonus under the laws from October 2018, in exact fen: the 2018
// transition's method (with the month's shortfall), the 2019 method taxed by
// itself, the comparison with adding the bonus to the year's comprehensive
// income, and the dead zones of either method. Holds no state.
class TLawBonusManager
{
public:
    // October to December 2018: the 2011 method with start point 5000 and the new table.
    TLawBonusInfo CalculateTransition(TFen yearAward, TFen income, TFen golds) const;
    // 2019 to 2027: the bonus alone, no shortfall rule.
    TLawBonusInfo CalculateSeparate(TFen yearAward) const;

    TBonusChoiceInfo Compare(TFen yearAward, TFen yearTaxable, bool separateAllowed) const;

    // The zone above the bound of level index Level − 1 (Level 1 to 6) for a
    // shortfall (0 from 2019).
    std::optional<TLawDeadZoneInfo> Zone(int level, TFen shortfall) const;
    // The zone that holds the bonus, if any.
    std::optional<TLawDeadZoneInfo> Find(TFen yearAward, TFen shortfall) const;

    // What the month's wage lacks of the start point (0 when it reaches it).
    static TFen Shortfall(TFen income, TFen golds);

private:
    static TLawBonusInfo Calculate(TFen yearAward, TFen shortfall);
};
