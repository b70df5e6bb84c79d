#pragma once

#include <string>

// The texts of the wage page's result area for one record, top to bottom.
struct TSalaryDisplay
{
    std::string Income, Golds, StartPoint, TaxableIncome, Rate, Deduct, Tax, IncomeAfterTax;
};
