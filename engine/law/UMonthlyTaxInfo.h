#pragma once

#include "UFen.h"

// One month's wage tax by the monthly table (October to December 2018, and
// non-residents from 2019). Amounts in exact fen.
class TMonthlyTaxInfo
{
public:
    TFen Income;
    TFen Golds;
    bool Foreign = false;      // a foreign national, or from 2019 a non-resident
    bool GoldsDeducted = true; // non-residents deduct no contributions
    TFen StartPoint;
    TFen TaxableIncome; // may be 0 or below: nothing to tax
    int Level = 0;      // the user's 1 to 7, 0 for none
    int Percent = 0;
    TFen Deduct;
    TFen Tax;
    TFen IncomeAfterTax; // income − contributions − tax
};
