#include "ULawRows.h"

#include <optional>

namespace LawRows {

namespace {

[[noreturn]] void Refuse(const std::string& message)
{
    throw ERowRefused(message, CliJson::Error(nullptr, nullptr, nullptr, message));
}

} // namespace

bool NonResident(const TBatchRow& row, std::size_t foreign, std::size_t resident,
                 const TLawRules& rules)
{
    const TLawRules& y2011 = LawRules::All().front();
    const TLawRules& residents = LawRules::First(&TLawRules::DistinguishesResidents);
    if (!Text::Trim(row.Field(foreign)).empty())
        Refuse("foreign一栏（外籍人士）只用于" + y2011.From.FirstDayText() + "至" +
               LawRules::LawEnd(y2011)->LastDayText() + "的税法；" + residents.From.FirstDayText() +
               "起请用resident一栏区分居民个人（在中国境内有住所，或一个纳税年度内在中国境内居住累"
               "计满" +
               std::to_string(residents.ResidentDays) + "天）与非居民个人。");
    const std::string_view text = row.Field(resident);
    std::optional<bool> isResident = LawEntry::ReadFlag(text, false);
    for (std::string_view yes : {"居民", "居民个人"})
        if (Text::SameKey(text, yes))
            isResident = true;
    for (std::string_view no : {"非居民", "非居民个人"})
        if (Text::SameKey(text, no))
            isResident = false;
    if (Text::Trim(text).empty())
        isResident = true;
    if (!isResident)
        Refuse("resident一栏的“" + std::string(text) +
               "”无效，应为居民/非居民、1/0、true/false或是/否。");
    if (!*isResident && !rules.DistinguishesResidents())
        Refuse("居民个人与非居民个人自" + residents.From.FirstDayText() + "起区分，" +
               rules.From.Text() + "不适用。");
    return !*isResident;
}

void TTotal::Add(TFen tax)
{
    if (overflow)
        return;
    try {
        sum += tax;
    } catch (const ELawRefused&) {
        overflow = true;
    }
}

std::string TTotal::Text() const
{
    return "税额合计" + (overflow ? std::string("超出了可以精确计算的范围") : sum.Format());
}

std::string TTotal::Figure() const
{
    return overflow ? std::string() : sum.Format();
}

} // namespace LawRows
