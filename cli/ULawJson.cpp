#include "ULawJson.h"

namespace LawJson {

Json Money(TFen amount)
{
    return amount.Format2();
}

Json WithLaw(std::string_view law, const Json& fields)
{
    Json j{{"Law", law}};
    j.update(fields);
    return j;
}

Json Level(int level)
{
    return level == TLawTable::NoLevel ? Json(nullptr) : Json(level);
}

Json MonthlyTax(const TMonthlyTaxInfo& r)
{
    return Json{{"Income", Money(r.Income)},
                {"Golds", Money(r.Golds)},
                {"GoldsDeducted", r.GoldsDeducted},
                {"StartPoint", Money(r.StartPoint)},
                {"TaxableIncome", Money(r.TaxableIncome)},
                {"Level", Level(r.Level)},
                {"Rate", r.Percent},
                {"Deduct", Money(r.Deduct)},
                {"Tax", Money(r.Tax)},
                {"IncomeAfterTax", Money(r.IncomeAfterTax)}};
}

Json Bonus(const TLawBonusInfo& r)
{
    return Json{{"YearAward", Money(r.YearAward)},
                {"Income", Money(r.Income)},
                {"Golds", Money(r.Golds)},
                {"Shortfall", Money(r.Shortfall)},
                {"TaxableIncome", Money(r.TaxableIncome)},
                {"Average", Money(r.Average)},
                {"Level", Level(r.Level)},
                {"Rate", r.Percent},
                {"Deduct", Money(r.Deduct)},
                {"Tax", Money(r.Tax)},
                {"IncomeAfterTax", Money(r.IncomeAfterTax)}};
}

Json DeadZone(const std::optional<TLawDeadZoneInfo>& zone, TFen gain)
{
    if (!zone)
        return nullptr;
    return Json{{"Level", zone->Level},
                {"From", Money(zone->From)},
                {"To", Money(zone->To)},
                {"AfterTaxAtFrom", Money(zone->AfterTaxAtFrom)},
                {"Gain", Money(gain)}};
}

Json Choice(const TBonusChoiceInfo& c)
{
    using TWay = TBonusChoiceInfo::TWay;
    const char* cheaper = c.Cheaper == TWay::Separate   ? "Separate"
                          : c.Cheaper == TWay::Combined ? "Combined"
                                                        : "Same";
    Json j{{"YearTaxable", Money(c.YearTaxable)}, {"SeparateAllowed", c.SeparateAllowed}};
    if (c.SeparateAllowed)
        j["Separate"] = Json{{"BonusTax", Money(c.SeparateBonusTax)},
                             {"OtherTax", Money(c.SeparateOtherTax)},
                             {"Total", Money(c.SeparateTotal)}};
    else
        j["Separate"] = nullptr;
    j["Combined"] =
        Json{{"TaxableIncome", Money(c.CombinedTaxable)}, {"Total", Money(c.CombinedTotal)}};
    j["Cheaper"] = cheaper;
    j["Saving"] = Money(c.Saving);
    return j;
}

Json Withholding(const TWithholdingInfo& r)
{
    return Json{{"Month", TMonth{r.Year, r.Month}.Text()},
                {"MonthsEmployed", r.MonthsEmployed},
                {"FullYearDeduction", r.FullYearDeduction},
                {"Income", Money(r.Income)},
                {"Golds", Money(r.Golds)},
                {"SpecialAdditional", Money(r.SpecialAdditional)},
                {"Other", Money(r.Other)},
                {"TaxFree", Money(r.TaxFree)},
                {"CumIncome", Money(r.CumIncome)},
                {"CumTaxFree", Money(r.CumTaxFree)},
                {"CumBasicDeduction", Money(r.CumBasicDeduction)},
                {"CumGolds", Money(r.CumGolds)},
                {"CumSpecialAdditional", Money(r.CumSpecialAdditional)},
                {"CumOther", Money(r.CumOther)},
                {"CumTaxableIncome", Money(r.CumTaxableIncome)},
                {"Level", Level(r.Level)},
                {"Rate", r.Percent},
                {"Deduct", Money(r.Deduct)},
                {"CumTax", Money(r.CumTax)},
                {"WithheldBefore", Money(r.WithheldBefore)},
                {"Tax", Money(r.Tax)},
                {"IncomeAfterTax", Money(r.IncomeAfterTax)}};
}

Json Zone(const TLawDeadZoneInfo& zone)
{
    return Json{{"Level", zone.Level},
                {"From", Money(zone.From)},
                {"To", Money(zone.To)},
                {"AfterTaxAtFrom", Money(zone.AfterTaxAtFrom)}};
}

Json Reconciliation(const TReconciliationInfo& r)
{
    using TOutcome = TReconciliationInfo::TOutcome;
    const char* outcome = "Settled";
    switch (r.Outcome) {
    case TOutcome::Pay:
        outcome = "Pay";
        break;
    case TOutcome::PayExemptIncome:
        outcome = "PayExemptIncome";
        break;
    case TOutcome::PayExemptSmall:
        outcome = "PayExemptSmall";
        break;
    case TOutcome::Refund:
        outcome = "Refund";
        break;
    case TOutcome::Settled:
        break;
    }
    return Json{{"Year", r.Year},
                {"Wages", Money(r.Wages)},
                {"Labour", Money(r.Labour)},
                {"Author", Money(r.Author)},
                {"Royalties", Money(r.Royalties)},
                {"Golds", Money(r.Golds)},
                {"SpecialAdditional", Money(r.SpecialAdditional)},
                {"Other", Money(r.Other)},
                {"Donations", Money(r.Donations)},
                {"Withheld", Money(r.Withheld)},
                {"Income", Money(r.Income)},
                {"IncomeAmount", Money(r.IncomeAmount)},
                {"BasicDeduction", Money(r.BasicDeduction)},
                {"TaxableIncome", Money(r.TaxableIncome)},
                {"Level", Level(r.Level)},
                {"Rate", r.Percent},
                {"Deduct", Money(r.Deduct)},
                {"Tax", Money(r.Tax)},
                {"Balance", Money(r.Balance)},
                {"Outcome", outcome},
                {"FilingNeeded", r.FilingNeeded}};
}

} // namespace LawJson
