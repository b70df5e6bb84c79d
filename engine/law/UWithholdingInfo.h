#pragma once

#include "UFen.h"

// One month of a resident's cumulative withholding at one employer (from
// 2019): the month's figures, the year's running sums up to this month and the
// tax withheld this month. Amounts in exact fen.
class TWithholdingInfo
{
public:
    int Year = 0;
    int Month = 0;
    int MonthsEmployed = 0; // this year at this employer, this month included
    bool FullYearDeduction = false;
    bool FirstJob = false;
    // Months between the employee's last row and this one, counted as employed.
    int SkippedMonths = 0;

    // This month.
    TFen Income;
    TFen Golds;
    TFen SpecialAdditional;
    TFen Other;
    TFen TaxFree;

    // The year so far, this month included.
    TFen CumIncome;
    TFen CumTaxFree;
    TFen CumBasicDeduction; // 5000 × months employed, or 60000 under the full-year rule
    TFen CumGolds;
    TFen CumSpecialAdditional;
    TFen CumOther;
    TFen CumTaxableIncome; // may be 0 or below: nothing to tax yet
    int Level = 0;         // the user's 1 to 7, 0 for none
    int Percent = 0;
    TFen Deduct;
    TFen CumTax;         // by the annual table
    TFen WithheldBefore; // in the earlier months of the year
    TFen Tax;            // withheld this month, never below 0
    TFen IncomeAfterTax; // income − contributions − this month's tax
};
