#pragma once

#include "UWithholdingInfo.h"
#include "UWithholdingYearInfo.h"

// Residents' wages from 2019: the tax withheld each month is the tax on the
// year's cumulative taxable income by the annual table, less what the earlier
// months withheld, and never below 0 (nothing is refunded before the year's
// reconciliation). The running sums of one employee live in a TState that the
// caller keeps, so a whole staff needs one small state per employee. The law
// of each month paid gives the deductions and the table.
class TCumulativeWithholdingManager
{
public:
    // One employee's year so far. Empty until the first month is taken.
    struct TState
    {
        int Year = 0;
        int LastMonth = 0;
        int MonthsCounted = 0; // at LastMonth
        bool FullYearDeduction = false;
        bool FirstJob = false;
        TFen CumIncome, CumTaxFree, CumGolds, CumSpecialAdditional, CumOther, Withheld;
    };

    // One month's figures as given.
    struct TEntry
    {
        int Year = 0;
        int Month = 0;
        TFen Income, Golds, SpecialAdditional, Other, TaxFree;
        // Months employed this year, this one included; 0: one more than the
        // month before had for each month since, or 1 for the employee's first.
        int MonthsEmployed = 0;
        // The employee worked the whole previous year here with little enough
        // income there: the year's deduction counts in full from January.
        bool FullYearDeduction = false;
        // The employee's first wages this year come from here: the basic
        // deduction counts every month from January.
        bool FirstJob = false;
    };

    // The month's withholding, the state moved on by one month. Raises
    // ELawRefused (state unchanged) for a month outside cumulative withholding,
    // in another year than the employee's earlier months, not after the last
    // one, with months employed that do not rise or a full-year rule that
    // changes within the year, or with figures that do not fit or leave the
    // exact range.
    TWithholdingInfo Next(TState& state, const TEntry& entry) const;
};
