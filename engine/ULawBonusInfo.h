#pragma once

#include "UFen.h"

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
    TFen Shortfall; // 0 where the month's wage reaches the start point
    TFen TaxableIncome;
    int Level = -1;
    int Percent = 0;
    TFen Deduct;
    TFen Tax;
    TFen IncomeAfterTax; // the bonus − its tax
};
