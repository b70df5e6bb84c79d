#pragma once

#include "UFen.h"

// A resident's year-end bonus from 2019: taxed by itself, or added to the
// year's comprehensive income. YearTaxable is the year's taxable comprehensive
// income without the bonus (below 0 where the deductions exceed the income).
class TBonusChoiceInfo
{
public:
    enum class TWay
    {
        Separate,
        Combined,
        Same,
    };

    TFen YearAward;
    TFen YearTaxable;
    bool SeparateAllowed = true;
    TFen SeparateBonusTax; // the bonus taxed by itself
    TFen SeparateOtherTax; // the rest of the year by the annual table
    TFen SeparateTotal;
    TFen CombinedTaxable;
    TFen CombinedTotal;
    TWay Cheaper = TWay::Same;
    TFen Saving; // what the cheaper way saves against the other
};
