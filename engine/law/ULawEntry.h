#pragma once

#include "UFen.h"
#include "ULawRefusal.h"

#include <optional>
#include <string_view>

// How the later laws read the figures a user types: exactly to the fen, each
// refusal raised as ELawRefused naming the field.
namespace LawEntry {

// blankIsZero: a blank text is 0 instead of invalid. Negative amounts are refused.
TFen Read(std::string_view text, TLawField field, bool blankIsZero);
// Like Read, but a negative amount is kept (a year's taxable income may be below 0).
TFen ReadSigned(std::string_view text, TLawField field);
// Contributions above the wage are refused.
void CheckGolds(TFen income, TFen golds);

// "1"/"0", "true"/"false", "是"/"否" and the like; blank is false. foreignWords:
// also 外籍/国内 and 非居民/居民.
std::optional<bool> ReadFlag(std::string_view text, bool foreignWords);

} // namespace LawEntry
