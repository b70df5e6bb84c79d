#pragma once

#include "UBonusChoiceInfo.h"
#include "ULawBonusInfo.h"

#include <optional>
#include <vector>

// Every way the law in force taxes a year-end bonus: by itself (with the
// table's dead zones), and where the year's other taxable income is known,
// added to the year's comprehensive income.
class TLawBonusResult
{
public:
    TFen YearAward;
    std::optional<TLawBonusInfo> Separate;
    std::vector<TLawDeadZoneInfo> Zones; // where the bonus is taxed by itself from 2019
    std::optional<TBonusChoiceInfo> Choice;
};
