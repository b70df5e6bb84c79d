#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A calendar month, as money is paid and laws take effect.
class TMonth
{
public:
    int Year = 0;
    int Month = 0; // 1 to 12

    // "YYYY-MM" with a month from 01 to 12.
    static std::optional<TMonth> Parse(std::string_view text);
    // "2019-01".
    std::string Text() const;
    // "2019年1月1日", the first day; "2019年12月31日", the last.
    std::string FirstDayText() const;
    std::string LastDayText() const;

    TMonth Previous() const { return Month == 1 ? TMonth{Year - 1, 12} : TMonth{Year, Month - 1}; }

    friend constexpr auto operator<=>(const TMonth& a, const TMonth& b)
    {
        return a.Year != b.Year ? a.Year <=> b.Year : a.Month <=> b.Month;
    }
    friend constexpr bool operator==(const TMonth&, const TMonth&) = default;
};
