#include "ULawEntry.h"

#include "UText.h"

namespace LawEntry {

using Text::SameKey;
using Text::Trim;

TFen ReadSigned(std::string_view text, TLawField field)
{
    const auto fen = TFen::Parse(text);
    if (!fen)
        throw ELawRefused(TRefusalCode::InvalidAmount, field);
    return *fen;
}

TFen Read(std::string_view text, TLawField field, bool blankIsZero)
{
    if (blankIsZero && Trim(text).empty())
        return TFen();
    const TFen fen = ReadSigned(text, field);
    if (fen < TFen())
        throw ELawRefused(TRefusalCode::NegativeAmount, field);
    return fen;
}

void CheckGolds(TFen income, TFen golds)
{
    if (golds > income)
        throw ELawRefused(TRefusalCode::GoldsAboveIncome);
}

std::optional<bool> ReadFlag(std::string_view text, bool foreignWords)
{
    for (std::string_view yes : {"1", "true", "是"})
        if (SameKey(text, yes))
            return true;
    for (std::string_view no : {"", "0", "false", "否"})
        if (SameKey(text, no))
            return false;
    if (foreignWords) {
        for (std::string_view yes : {"外籍", "外籍人士", "非居民", "非居民个人"})
            if (SameKey(text, yes))
                return true;
        for (std::string_view no : {"国内", "国内人士", "居民", "居民个人"})
            if (SameKey(text, no))
                return false;
    }
    return std::nullopt;
}

} // namespace LawEntry
