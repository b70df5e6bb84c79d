#pragma once

#include "UWithholdingYearInfo.h"

#include <array>

// A resident's year at one employer, month by month from the month the job
// began to December (or to an earlier month paid), each month with figures of
// its own, withheld cumulatively as a payroll does. Holds no state.
class TEmploymentYearManager
{
public:
    struct TMonthFigures
    {
        TFen Income, Golds, SpecialAdditional, Other, TaxFree;
    };

    struct TEntry
    {
        int Year = 0;
        int FirstMonth = 1; // the month the job began
        int LastMonth = 12; // the last month to withhold
        bool FullYearDeduction = false;
        bool FirstJob = false;                // the year's first wages: the deduction from January
        std::array<TMonthFigures, 12> Months; // January to December; those before FirstMonth unused
    };

    // FirstMonth to LastMonth. Raises ELawRefused as the cumulative manager
    // does, and InvalidMonth for months outside the year or out of order.
    TWithholdingYearInfo Calculate(const TEntry& entry) const;
};
