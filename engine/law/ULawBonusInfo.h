#pragma once

#include "ULawDeadZoneInfo.h"

#include <optional>

// The tax on a year-end bonus taxed by itself under the monthly table: one
// twelfth of the taxable bonus picks the level, one quick deduction. Under the
// 2018 transition a month's wage short of the start point first absorbs part
// of the bonus (Shortfall); from 2019 there is no such rule.
class TLawBonusInfo
{
public:
    TFen YearAward;
    TFen Income;
    TFen Golds;
    TFen StartPoint;    // of the month's wage, where the shortfall rule applies
    TFen Shortfall;     // 0 where the month's wage reaches the start point
    TFen TaxableIncome; // below 0 where the shortfall exceeds the bonus
    TFen Average;       // one twelfth of the taxable bonus, to the fen
    int Level = 0;      // the user's 1 to 7, 0 for none
    int Percent = 0;
    TFen Deduct;
    TFen Tax;
    TFen IncomeAfterTax; // the bonus − its tax
    // The dead zone that holds the bonus, and what its lower end leaves more.
    std::optional<TLawDeadZoneInfo> Zone;
    TFen ZoneGain;
};
