#pragma once

#include "ULawBonusResult.h"
#include "ULawRules.h"

#include <array>
#include <optional>
#include <vector>

// The year-end bonus under the laws from October 2018, in exact fen, as the
// law of the month paid has it: with the month's shortfall (the 2018
// transition), by itself, or added to the year's comprehensive income; and
// the dead zones of the bonus taxed by itself. Keeps only the zones without a
// shortfall, which depend on the table alone, once found.
class TLawBonusManager
{
public:
    struct TEntry
    {
        TFen YearAward;
        TFen Income; // the wage of the month paid, and its contributions,
        TFen Golds;  // where the shortfall rule applies
        bool Foreign = false;
        std::optional<TFen> YearTaxable; // the year's other taxable comprehensive income
    };

    // The bonus taxed by itself, with its dead zone. Refused where the law
    // no longer taxes it so, and for non-residents under comprehensive income.
    TLawBonusInfo Calculate(const TLawRules& rules, const TEntry& entry) const;
    // Every way the law offers.
    TLawBonusResult Result(const TLawRules& rules, const TEntry& entry) const;

    // Separate against combined; where the separate way has ended only the
    // combined one.
    TBonusChoiceInfo Compare(const TLawRules& rules, TFen yearAward, TFen yearTaxable) const;

    // The zone of the bonuses whose twelfth lies in the user's level (2 to 7),
    // for a shortfall (0 from 2019).
    std::optional<TLawDeadZoneInfo> Zone(const TLawRules& rules, int level, TFen shortfall) const;
    // The zone that holds the bonus, if any.
    std::optional<TLawDeadZoneInfo> Find(const TLawRules& rules, TFen yearAward,
                                         TFen shortfall) const;

private:
    static TLawBonusInfo Tax(const TLawTable& table, TFen yearAward, TFen shortfall);
    static std::optional<TLawDeadZoneInfo> Search(const TLawTable& table, int level,
                                                  TFen shortfall);

    mutable const TLawTable* zonesOf = nullptr;
    mutable std::array<std::optional<TLawDeadZoneInfo>, TLawTable::Levels + 1> zones;
};
