#pragma once

// How the commands of the laws from October 2018 read their amounts: exactly
// to the fen, with the pages' messages for what they refuse (raised as
// ELawRefused).

#include "LevoraEngine.h"

#include <optional>
#include <string_view>

namespace LawEntry {

inline constexpr const char* IncomeName = "税前收入金额";
inline constexpr const char* GoldsName = "社保及公积金";
inline constexpr const char* BonusName = "年终奖金收入金额";
inline constexpr const char* MonthIncomeName = "当月工资收入金额";

// blankIsZero: a blank text is 0 instead of invalid. Negative amounts are refused.
TFen Read(std::string_view text, std::string_view name, bool blankIsZero);
// Like Read, but a negative amount is kept (a year's taxable income may be below 0).
TFen ReadSigned(std::string_view text, std::string_view name);
// Contributions above the wage are refused.
void CheckGolds(TFen income, TFen golds);

// "1"/"0", "true"/"false", "是"/"否" and the like; blank is false.
std::optional<bool> ReadFlag(std::string_view text, bool foreignWords);

} // namespace LawEntry
