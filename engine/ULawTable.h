#pragma once

#include "UFen.h"

#include <array>

// A progressive rate table of the laws from October 2018 on: seven levels,
// each with its inclusive upper bound, rate in whole percent and quick
// deduction. A taxable amount equal to a bound belongs to the lower level.
// Level indexes run 0 to 6 here; users see 1 to 7.
class TLawTable
{
public:
    struct TLevel
    {
        std::int64_t UpperYuan; // inclusive; the last level has none
        int Percent;
        std::int64_t DeductYuan;
    };

    static constexpr int NoLevel = -1;
    static constexpr int Levels = 7;

    // The monthly table from 1 October 2018 (also for bonuses and non-residents).
    static const TLawTable& Monthly();
    // The annual table of comprehensive income from 1 January 2019.
    static const TLawTable& Annual();

    // NoLevel for an amount of 0 or below.
    int LevelOf(TFen taxable) const;
    // The level that one twelfth of the amount falls into, without dividing.
    int LevelOfTwelfth(TFen amount) const;

    int Percent(int level) const { return level == NoLevel ? 0 : levels[level].Percent; }
    TFen Deduct(int level) const;
    // The inclusive upper bound of a level below the top one.
    TFen Upper(int level) const { return TFen::FromYuan(levels[level].UpperYuan); }

    // amount × rate − deduction of the level, rounded to the fen once, halves
    // away from zero. No level, no tax.
    TFen TaxAt(TFen amount, int level) const;
    TFen Tax(TFen taxable) const { return TaxAt(taxable, LevelOf(taxable)); }

    constexpr explicit TLawTable(const std::array<TLevel, Levels>& levels) : levels(levels) {}

private:
    std::array<TLevel, Levels> levels;
};
