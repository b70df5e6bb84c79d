#include "ULawEntry.h"

#include "UText.h"

#include <string>

namespace LawEntry {

using Text::SameKey;
using Text::Trim;

TFen ReadSigned(std::string_view text, std::string_view name)
{
    const auto fen = TFen::Parse(text);
    if (!fen)
        throw ELawRefused(std::string(name) + "数据无效，请重新输入。");
    return *fen;
}

TFen Read(std::string_view text, std::string_view name, bool blankIsZero)
{
    if (blankIsZero && Trim(text).empty())
        return TFen();
    const TFen fen = ReadSigned(text, name);
    if (fen < TFen())
        throw ELawRefused(std::string(name) + "不能小于0元，请重新输入。");
    return fen;
}

void CheckGolds(TFen income, TFen golds)
{
    if (golds > income)
        throw ELawRefused("社保及公积金不能比收入金额大，请重新输入。");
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
