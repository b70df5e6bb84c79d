#pragma once

#include "UMonthlyTaxInfo.h"

// The monthly wage tax of the laws from 1 October 2018: (income − start point
// 5000 − contributions) by the monthly table; for non-residents from 2019 the
// contributions are not deducted. Holds no state.
class TMonthlyLawManager
{
public:
    static constexpr std::int64_t StartPointYuan = 5000;

    TMonthlyTaxInfo Calculate(TFen income, TFen golds, bool deductGolds = true) const;
};
