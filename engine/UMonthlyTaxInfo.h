#pragma once

#include "UFen.h"

// One month's wage tax by the monthly table (October to December 2018, and
// non-residents from 2019). Amounts in exact fen.
class TMonthlyTaxInfo
{
public:
    TFen Income;
    TFen Golds;
    bool GoldsDeducted = true; // non-residents deduct no contributions
    TFen StartPoint;
    TFen TaxableIncome; // may be 0 or below: nothing to tax
    int Level = -1;     // 0 to 6, -1 for none
    int Percent = 0;
    TFen Deduct;
    TFen Tax;
    TFen IncomeAfterTax; // income − contributions − tax
};
