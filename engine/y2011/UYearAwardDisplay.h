#pragma once

#include <string>

// The texts of the bonus page's result area for one record, top to bottom.
struct TYearAwardDisplay
{
    std::string YearAward, TaxableIncome, StartPoint, Average, Rate, Deduct, Tax, IncomeAfterTax;
};
