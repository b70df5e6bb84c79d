#pragma once

#include "UFen.h"

#include <array>

// A progressive rate table of the laws from October 2018 on: seven levels,
// each with its inclusive upper bound, rate in whole percent and quick
// deduction. A taxable amount equal to a bound belongs to the lower level.
// Levels are the user's, 1 to 7; NoLevel for an amount with no tax.
class TLawTable
{
public:
    struct TLevel
    {
        std::int64_t UpperYuan; // inclusive; the last level has none
        int Percent;
        std::int64_t DeductYuan;
    };

    static constexpr int NoLevel = 0;
    static constexpr int Levels = 7;

    // NoLevel for an amount of 0 or below.
    int LevelOf(TFen taxable) const;
    // The level that one twelfth of the amount falls into, without dividing.
    int LevelOfTwelfth(TFen amount) const;

    int Percent(int level) const { return level == NoLevel ? 0 : At(level).Percent; }
    TFen Deduct(int level) const;
    // The inclusive upper bound of a level below the top one.
    TFen Upper(int level) const { return TFen::FromYuan(At(level).UpperYuan); }

    // amount × rate − deduction of the level, rounded to the fen once, halves
    // away from zero. No level, no tax.
    TFen TaxAt(TFen amount, int level) const;
    TFen Tax(TFen taxable) const { return TaxAt(taxable, LevelOf(taxable)); }

    constexpr explicit TLawTable(const std::array<TLevel, Levels>& levels) : levels(levels) {}

private:
    const TLevel& At(int level) const { return levels[static_cast<std::size_t>(level - 1)]; }

    std::array<TLevel, Levels> levels;
};
