#pragma once

#include <optional>
#include <string>
#include <string_view>

// The laws on wages and bonuses since 2011, each named by the date it took
// effect, and which of them was in force in the month the money was paid.
class TLaw
{
public:
    enum class TId
    {
        Y2011,    // 1 Sep 2011: start point 3500 (4800 for foreign nationals)
        Y2018Oct, // 1 Oct 2018: start point 5000, the new monthly table
        Y2019,    // 1 Jan 2019: residents' cumulative withholding
    };

    struct TMonth
    {
        int Year = 0;
        int Month = 0; // 1 to 12
        // Year first, then month.
        friend constexpr bool operator<(const TMonth& a, const TMonth& b)
        {
            return a.Year != b.Year ? a.Year < b.Year : a.Month < b.Month;
        }
    };

    // "2011", "2018-10" or "2019".
    static std::optional<TId> Parse(std::string_view name);
    static std::string_view Name(TId law);

    // "YYYY-MM" with a month from 01 to 12.
    static std::optional<TMonth> ParseMonth(std::string_view text);
    static std::string MonthText(TMonth month);

    // The law for money paid in that month; nothing before September 2011.
    static std::optional<TId> InForce(TMonth paid);

    // Whether a resident may have a year-end bonus paid in that year taxed by
    // itself (2019 to 2027, as extended so far).
    static bool SeparateBonusAllowed(int year)
    {
        return year >= 2019 && year <= LastSeparateBonusYear;
    }
    static constexpr int LastSeparateBonusYear = 2027;
    // The first year of the full-year 60000 deduction from January: announced in
    // December 2020, in force from 1 January 2021.
    static constexpr int FullYearDeductionFrom = 2021;
};
