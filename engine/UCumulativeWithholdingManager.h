#pragma once

#include "UWithholdingInfo.h"

// Residents' wages from 2019: the tax withheld each month is the tax on the
// year's cumulative taxable income by the annual table, less what the earlier
// months withheld, and never below 0 (nothing is refunded before the year's
// reconciliation). The running sums of one employee live in a TState that the
// caller keeps, so a whole staff needs one small state per employee.
class TCumulativeWithholdingManager
{
public:
    static constexpr std::int64_t MonthlyDeductionYuan = 5000;
    static constexpr std::int64_t FullYearDeductionYuan = 60000;

    // One employee's year so far. Empty until the first month is taken.
    struct TState
    {
        int Year = 0;
        int FirstMonth = 0;
        int LastMonth = 0;
        TFen CumIncome, CumTaxFree, CumGolds, CumSpecialAdditional, CumOther, Withheld;
    };

    // One month's figures as given.
    struct TEntry
    {
        int Year = 0;
        int Month = 0;
        TFen Income, Golds, SpecialAdditional, Other, TaxFree;
        // Months employed this year, this one included; 0: counted from the
        // employee's first month given, without gaps.
        int MonthsEmployed = 0;
        // The employee worked the whole previous year here with at most 60000
        // income there: the year's 60000 counts in full from January (from 2021).
        bool FullYearDeduction = false;
    };

    // The month's withholding, the state moved on by one month. Raises
    // ELawRefused (state unchanged) for a month before 2019, in another year than
    // the employee's earlier months, not after the last one, or with figures
    // that do not fit; ELawOverflow where a sum leaves the exact range.
    TWithholdingInfo Next(TState& state, const TEntry& entry) const;
};
