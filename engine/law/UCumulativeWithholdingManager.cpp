#include "UCumulativeWithholdingManager.h"

#include "ULawRefusal.h"
#include "ULawRules.h"

#include <tuple>

namespace {

[[noreturn]] void Refuse(TRefusalCode code, const TCumulativeWithholdingManager::TEntry& e,
                         TMonth other = {}, int number = 0)
{
    TLawRefusal r;
    r.Code = code;
    r.Month = {e.Year, e.Month};
    r.Other = other;
    r.Number = number;
    throw ELawRefused(std::move(r));
}

} // namespace

TWithholdingInfo TCumulativeWithholdingManager::Next(TState& state, const TEntry& e) const
{
    using enum TRefusalCode;
    if (e.Month < 1 || e.Month > 12) {
        TLawRefusal r;
        r.Code = InvalidMonth;
        r.Text = std::to_string(e.Year) + "-" + std::to_string(e.Month);
        throw ELawRefused(std::move(r));
    }
    const TLawRules* rules = LawRules::InForce({e.Year, e.Month});
    if (!rules || !rules->CumulativeForResidents())
        Refuse(BeforeCumulative, e);
    if (state.Year != 0 && e.Year != state.Year)
        Refuse(OtherYear, e, {}, state.Year);
    if (state.Year != 0 && e.Month == state.LastMonth)
        Refuse(MonthTwice, e);
    if (state.Year != 0 && e.Month < state.LastMonth)
        Refuse(MonthOutOfOrder, e, {state.Year, state.LastMonth});
    if (e.FullYearDeduction && !rules->FullYearDeduction)
        Refuse(FullYearNotYet, e);
    if (e.FirstJob && !rules->FirstJobFromJanuary)
        Refuse(FirstJobNotYet, e);
    if (e.FirstJob && e.MonthsEmployed > 0 && e.MonthsEmployed != e.Month)
        Refuse(FirstJobMonths, e, {}, e.MonthsEmployed);
    for (const auto& [given, before, column] :
         {std::tuple{e.FullYearDeduction, state.FullYearDeduction, "full_year"},
          std::tuple{e.FirstJob, state.FirstJob, "first_job"}}) {
        if (state.Year != 0 && given != before) {
            TLawRefusal r;
            r.Code = RuleChanged;
            r.Month = {e.Year, e.Month};
            r.Text = column;
            throw ELawRefused(std::move(r));
        }
    }
    if (state.Year != 0 && e.MonthsEmployed > 0 && e.MonthsEmployed <= state.MonthsCounted) {
        TLawRefusal r;
        r.Code = MonthsNotRising;
        r.Month = {e.Year, e.Month};
        r.Other = {state.Year, state.LastMonth};
        r.Number = e.MonthsEmployed;
        r.Previous = state.MonthsCounted;
        throw ELawRefused(std::move(r));
    }
    for (const TFen* f : {&e.Income, &e.Golds, &e.SpecialAdditional, &e.Other, &e.TaxFree})
        if (*f < TFen())
            Refuse(NegativeAmount, e);

    // A blank count goes on from the month before, whether that was counted or given.
    const int months = e.FirstJob             ? e.Month
                       : e.MonthsEmployed > 0 ? e.MonthsEmployed
                       : state.Year != 0      ? state.MonthsCounted + (e.Month - state.LastMonth)
                                              : 1;
    if (months > e.Month)
        Refuse(MonthsEmployed, e, {}, months);

    TWithholdingInfo r;
    r.Year = e.Year;
    r.Month = e.Month;
    r.MonthsEmployed = months;
    r.FullYearDeduction = e.FullYearDeduction;
    r.FirstJob = e.FirstJob;
    if (state.Year != 0 && e.MonthsEmployed == 0 && !e.FirstJob)
        r.SkippedMonths = e.Month - state.LastMonth - 1;
    r.Income = e.Income;
    r.Golds = e.Golds;
    r.SpecialAdditional = e.SpecialAdditional;
    r.Other = e.Other;
    r.TaxFree = e.TaxFree;
    r.CumIncome = state.CumIncome + e.Income;
    r.CumTaxFree = state.CumTaxFree + e.TaxFree;
    r.CumGolds = state.CumGolds + e.Golds;
    r.CumSpecialAdditional = state.CumSpecialAdditional + e.SpecialAdditional;
    r.CumOther = state.CumOther + e.Other;
    r.CumBasicDeduction = e.FullYearDeduction ? TFen::FromYuan(rules->BasicDeductionYuan)
                                              : TFen::FromYuan(rules->StartPointYuan).Times(months);
    r.CumTaxableIncome = r.CumIncome - r.CumTaxFree - r.CumBasicDeduction - r.CumGolds -
                         r.CumSpecialAdditional - r.CumOther;
    const TLawTable& table = rules->AnnualTable();
    r.Level = table.LevelOf(r.CumTaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.CumTax = table.TaxAt(r.CumTaxableIncome, r.Level);
    r.WithheldBefore = state.Withheld;
    r.Tax = r.CumTax > r.WithheldBefore ? r.CumTax - r.WithheldBefore : TFen();
    r.IncomeAfterTax = e.Income - e.Golds - r.Tax;

    // Only now, with every figure in range, does the state move on.
    const TFen withheld = state.Withheld + r.Tax;
    state.Year = e.Year;
    state.LastMonth = e.Month;
    state.MonthsCounted = months;
    state.FullYearDeduction = e.FullYearDeduction;
    state.FirstJob = e.FirstJob;
    state.CumIncome = r.CumIncome;
    state.CumTaxFree = r.CumTaxFree;
    state.CumGolds = r.CumGolds;
    state.CumSpecialAdditional = r.CumSpecialAdditional;
    state.CumOther = r.CumOther;
    state.Withheld = withheld;
    return r;
}
