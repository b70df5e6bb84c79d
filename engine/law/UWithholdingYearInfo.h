#pragma once

#include "UWithholdingInfo.h"

#include <vector>

// A resident's year at one employer with the same figures every month, from
// January to the last month asked for.
class TWithholdingYearInfo
{
public:
    int Year = 0;
    TFen MonthlyDeduction;  // the basic deduction a month employed
    TFen FullYearDeduction; // counted in full from January, where the rule applies
    std::vector<TWithholdingInfo> Months;
    TFen TotalTax; // withheld over these months
};
