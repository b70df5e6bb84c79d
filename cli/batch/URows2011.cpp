#include "URows2011.h"

#include <optional>

namespace Rows2011 {

namespace {

constexpr std::string_view Yuan = "元";

class TLevelTexts
{
public:
    TLevelTexts()
    {
        for (int k = TaxSchedule::NoLevel; k < static_cast<int>(TaxSchedule::TaxRates.size());
             ++k) {
            rates[k + 1] = Amount::FormatRate(TaxSchedule::RateOf(k));
            deducts[k + 1] = Amount::Format(TaxSchedule::DeductOf(k)).append(Yuan);
        }
    }

    std::array<std::string, 8> rates, deducts;
};

const TLevelTexts& LevelTexts()
{
    static const TLevelTexts texts;
    return texts;
}

} // namespace

bool ReadForeign(const TBatchRow& row)
{
    using Text::SameKey;
    const std::string_view text = row.Field(Foreign);
    for (std::string_view yes : {"1", "true", "是", "外籍", "外籍人士"})
        if (SameKey(text, yes))
            return true;
    for (std::string_view no : {"", "0", "false", "否", "国内", "国内人士"})
        if (SameKey(text, no))
            return false;
    const std::string message =
        "外籍一栏的“" + std::string(text) + "”无效，应为1/0、true/false、是/否或外籍/国内。";
    throw ERowRefused(message, CliJson::Error(nullptr, "RBtnForeign", nullptr, message));
}

std::string_view RateText(double rate)
{
    return LevelTexts().rates[static_cast<std::size_t>(TaxSchedule::LevelOfRate(rate) + 1)];
}

std::string_view DeductText(double rate)
{
    return LevelTexts().deducts[static_cast<std::size_t>(TaxSchedule::LevelOfRate(rate) + 1)];
}

void Refuse(const TEntryFailure& f)
{
    throw ERowRefused(f.Message, CliJson::Error(f));
}

void Refuse(const EAmountOverflow& e)
{
    throw ERowRefused(e.what(), CliJson::Error(nullptr, nullptr, nullptr, e.what()));
}

bool TTotal::Overflow() const
{
    try {
        (void)sum.ToDouble();
        return false;
    } catch (const EAmountOverflow&) {
        return true;
    }
}

std::string TTotal::Text() const
{
    if (Overflow())
        return "税额合计超出了数值范围（浮点溢出），无法给出";
    return "税额合计" + Amount::Format(sum.ToDouble());
}

std::string TTotal::Figure() const
{
    return Overflow() ? std::string() : Amount::Format(sum.ToDouble());
}

} // namespace Rows2011
