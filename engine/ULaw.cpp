#include "ULaw.h"

#include <string>

std::optional<TLaw::TId> TLaw::Parse(std::string_view name)
{
    if (name == "2011")
        return TId::Y2011;
    if (name == "2018-10")
        return TId::Y2018Oct;
    if (name == "2019")
        return TId::Y2019;
    return std::nullopt;
}

std::string_view TLaw::Name(TId law)
{
    switch (law) {
    case TId::Y2011:
        return "2011";
    case TId::Y2018Oct:
        return "2018-10";
    case TId::Y2019:
        break;
    }
    return "2019";
}

std::optional<TLaw::TMonth> TLaw::ParseMonth(std::string_view text)
{
    if (text.size() != 7 || text[4] != '-')
        return std::nullopt;
    int values[2] = {0, 0};
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 4)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        int& v = values[i < 4 ? 0 : 1];
        v = v * 10 + (text[i] - '0');
    }
    if (values[1] < 1 || values[1] > 12)
        return std::nullopt;
    return TMonth{values[0], values[1]};
}

std::string TLaw::MonthText(TMonth month)
{
    std::string s = std::to_string(month.Year);
    s += month.Month < 10 ? "-0" : "-";
    s += std::to_string(month.Month);
    return s;
}

std::optional<TLaw::TId> TLaw::InForce(TMonth paid)
{
    if (paid < TMonth{2011, 9})
        return std::nullopt;
    if (paid < TMonth{2018, 10})
        return TId::Y2011;
    if (paid < TMonth{2019, 1})
        return TId::Y2018Oct;
    return TId::Y2019;
}
