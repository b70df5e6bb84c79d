#pragma once

#include "UFen.h"

// The year's reconciliation of comprehensive income (from 2019): the year's
// figures as given, and what follows from them. Amounts in exact fen.
class TReconciliationInfo
{
public:
    enum class TOutcome
    {
        Pay,             // tax is due and filing is needed
        PayExemptIncome, // tax is due, but the year's income is at most ExemptIncome
        PayExemptSmall,  // at most ExemptBalance is due
        Refund,          // withheld too much: filing claims it back
        Settled,         // nothing due either way
    };

    // Given.
    int Year = 0;
    TFen Wages;
    TFen Labour;    // labour remuneration (劳务报酬)
    TFen Author;    // author's remuneration (稿酬)
    TFen Royalties; // royalties (特许权使用费)
    TFen Golds;     // special deductions (专项扣除)
    TFen SpecialAdditional;
    TFen Other;
    TFen Donations;
    TFen Withheld;

    // The law's figures applied.
    int LabourPercent = 0, AuthorPercent = 0, RoyaltiesPercent = 0;
    TFen ExemptIncome, ExemptBalance;

    // Computed.
    TFen Income;       // the four incomes as they are
    TFen IncomeAmount; // wages and the shares of the others, each rounded to the fen
    TFen BasicDeduction;
    TFen TaxableIncome; // may be 0 or below: nothing to tax
    int Level = 0;      // the user's 1 to 7, 0 for none
    int Percent = 0;
    TFen Deduct;
    TFen Tax;
    TFen Balance; // tax − withheld: above 0 to pay, below 0 to refund
    TOutcome Outcome = TOutcome::Settled;
    bool FilingNeeded = false;
};
