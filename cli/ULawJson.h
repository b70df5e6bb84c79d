#pragma once

// The JSON of the laws from October 2018: every figure of a result record as
// an exact decimal string with two places ("190.00"), levels as the user's 1
// to 7 (null for none) and rates as whole percents.

#include "LawEngine.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace LawJson {

using Json = nlohmann::ordered_json;

Json Money(TFen amount);
// {"Law": law} followed by the fields.
Json WithLaw(std::string_view law, const Json& fields);
Json Level(int level);
Json MonthlyTax(const TMonthlyTaxInfo& r);
Json Bonus(const TLawBonusInfo& r);
// Null outside a zone; Gain is what From leaves more than the bonus in it.
Json DeadZone(const std::optional<TLawDeadZoneInfo>& zone, TFen gain);
// A zone by itself, in the list of a table's zones.
Json Zone(const TLawDeadZoneInfo& zone);
Json Choice(const TBonusChoiceInfo& c);
Json Withholding(const TWithholdingInfo& r);
Json Reconciliation(const TReconciliationInfo& r);

} // namespace LawJson
