#pragma once

#include "ULawTable.h"
#include "UMonth.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a period's law taxes a month's wages.
enum class TWageMethod
{
    Schedule2011, // the 2011 schedule, by its own calculators in the 80-bit engine
    Monthly,      // (income − start point − contributions) by the monthly table
    Cumulative,   // residents: cumulative withholding by the annual table;
                  // non-residents: the month by the monthly table
};

// How it taxes a one-time year-end bonus.
enum class TBonusMethod
{
    Schedule2011,       // the 2011 schedule's calculator
    WithShortfall,      // one twelfth picks the level, the month's shortfall first
    SeparateOrCombined, // by itself (no shortfall) or added to the year's income
    CombinedOnly,       // added to the year's comprehensive income
};

// What the law says for money paid from From until the next row's month.
// Every figure of a law lives here; calculators and texts read it from here.
struct TLawRules
{
    TMonth From;
    std::string_view Law; // the law's name, the date it took effect ("2018-10")
    TWageMethod Wage;
    TBonusMethod Bonus;
    std::int64_t StartPointYuan;        // a month's; residents' cumulative deduction a month
    std::int64_t ForeignStartPointYuan; // foreign nationals (2011) or non-residents
    bool ForeignDeductsGolds;           // whether they deduct their contributions
    int ResidentDays;                   // a year's days in China that make a resident
    const TLawTable* Monthly;           // none under the 2011 schedule
    const TLawTable* Annual;            // none before comprehensive income
    bool FirstJobFromJanuary;           // a year's first wages: deduction from January
    bool FullYearDeduction;             // the year's deduction in full from January
    std::int64_t FullYearIncomeCapYuan; // ... for at most this income in the previous year
    std::int64_t BasicDeductionYuan;    // the year's
    int LabourPercent, AuthorPercent, RoyaltiesPercent;
    std::int64_t ExemptIncomeYuan;  // no filing where tax is due on at most this income,
    std::int64_t ExemptBalanceYuan; // or at most this is due; 0: no such exemption

    // Whether a resident's wages are withheld over the year.
    bool CumulativeForResidents() const { return Wage == TWageMethod::Cumulative; }
    // Whether the law knows a year's comprehensive income.
    bool HasAnnualIncome() const { return Annual != nullptr; }
    // Whether wages distinguish residents from non-residents (the 183-day test)
    // rather than foreign nationals.
    bool DistinguishesResidents() const { return HasAnnualIncome(); }
    // Whether a bonus depends on the wage of the month it is paid in.
    bool BonusNeedsMonthWage() const { return Bonus == TBonusMethod::WithShortfall; }
    // The tables, refusing (NotInLaw) a period that has none.
    const TLawTable& MonthlyTable() const;
    const TLawTable& AnnualTable() const;

    // Whether a bonus may be taxed by itself.
    bool SeparateBonus() const
    {
        return Bonus == TBonusMethod::WithShortfall || Bonus == TBonusMethod::SeparateOrCombined;
    }
};

namespace LawRules {

// Every period, oldest first.
std::span<const TLawRules> All();

// The period of money paid in that month; none before the first law known.
const TLawRules* InForce(TMonth paid);
// The first period of a law by its name; none for an unknown name.
const TLawRules* Named(std::string_view law);
// The names of the laws, oldest first, for a choice of them.
std::vector<std::string> LawNames();

// The period that a law's name and the month paid choose, either of them
// empty when not given (neither: the oldest law). Raises ELawRefused for a
// month that is not YYYY-MM, before the first law, or under another law
// than the one named.
const TLawRules& Choose(std::string_view law, std::string_view paid);

// The first month of the law that a period belongs to, and its last month
// (none while it is in force).
TMonth LawStart(const TLawRules& rules);
std::optional<TMonth> LawEnd(const TLawRules& rules);
// The last month in which a bonus may still be taxed by itself, for a period
// that allows it (none while no end is set).
std::optional<TMonth> SeparateBonusEnd(const TLawRules& rules);
// The first period that has a rule, such as &TLawRules::HasAnnualIncome.
template <typename TPredicate> const TLawRules& First(TPredicate has)
{
    for (const TLawRules& r : All())
        if (std::invoke(has, r))
            return r;
    return All().back();
}

} // namespace LawRules
