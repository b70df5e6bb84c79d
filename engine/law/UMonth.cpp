#include "UMonth.h"

std::optional<TMonth> TMonth::Parse(std::string_view text)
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

std::string TMonth::Text() const
{
    std::string s = std::to_string(Year);
    s += Month < 10 ? "-0" : "-";
    s += std::to_string(Month);
    return s;
}

std::string TMonth::FirstDayText() const
{
    return std::to_string(Year) + "年" + std::to_string(Month) + "月1日";
}

std::string TMonth::LastDayText() const
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    const int last = Month == 2 && leap ? 29 : Days[Month - 1];
    return std::to_string(Year) + "年" + std::to_string(Month) + "月" + std::to_string(last) + "日";
}
