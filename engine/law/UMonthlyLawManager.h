#pragma once

#include "ULawRules.h"
#include "UMonthlyTaxInfo.h"

// The monthly wage tax of the laws from 1 October 2018: (income − start point
// − contributions) by the monthly table; non-residents from 2019 deduct no
// contributions. Holds no state.
class TMonthlyLawManager
{
public:
    // foreign: a foreign national, or a non-resident where the law withholds
    // residents' wages over the year; a resident's month alone is refused there.
    TMonthlyTaxInfo Calculate(const TLawRules& rules, TFen income, TFen golds, bool foreign) const;
};
