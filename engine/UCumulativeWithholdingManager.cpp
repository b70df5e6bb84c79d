#include "UCumulativeWithholdingManager.h"

#include "ULaw.h"
#include "ULawRefused.h"
#include "ULawTable.h"

#include <string>

namespace {

std::string MonthName(int year, int month)
{
    return TLaw::MonthText({year, month});
}

} // namespace

TWithholdingInfo TCumulativeWithholdingManager::Next(TState& state, const TEntry& e) const
{
    if (e.Month < 1 || e.Month > 12)
        throw ELawRefused("月份必须在1到12之间。");
    if (e.Year < 2019)
        throw ELawRefused("累计预扣法自2019年1月起施行，" + MonthName(e.Year, e.Month) +
                          "不适用。");
    if (state.Year != 0 && e.Year != state.Year)
        throw ELawRefused(MonthName(e.Year, e.Month) + "与这名员工此前的月份（" +
                          std::to_string(state.Year) + "年）不在同一年。");
    if (state.Year != 0 && e.Month == state.LastMonth)
        throw ELawRefused(MonthName(e.Year, e.Month) + "出现了两次。");
    if (state.Year != 0 && e.Month < state.LastMonth)
        throw ELawRefused(MonthName(e.Year, e.Month) + "排在" +
                          MonthName(state.Year, state.LastMonth) + "之后，月份顺序不对。");
    if (e.FullYearDeduction && e.Year < TLaw::FullYearDeductionFrom)
        throw ELawRefused("累计减除费用自1月起按全年6万元扣除的规定自2021年1月1日起施行。");
    for (const TFen* f : {&e.Income, &e.Golds, &e.SpecialAdditional, &e.Other, &e.TaxFree})
        if (*f < TFen())
            throw ELawRefused("金额不能为负数。");

    const int first = state.Year != 0 ? state.FirstMonth : e.Month;
    const int months = e.MonthsEmployed > 0 ? e.MonthsEmployed : e.Month - first + 1;
    if (months > e.Month)
        throw ELawRefused("任职月份数" + std::to_string(months) + "超过了" +
                          std::to_string(e.Month) + "月以前的月数。");

    TWithholdingInfo r;
    r.Year = e.Year;
    r.Month = e.Month;
    r.MonthsEmployed = months;
    r.FullYearDeduction = e.FullYearDeduction;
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
    r.CumBasicDeduction = e.FullYearDeduction ? TFen::FromYuan(FullYearDeductionYuan)
                                              : TFen::FromYuan(MonthlyDeductionYuan).Times(months);
    r.CumTaxableIncome = r.CumIncome - r.CumTaxFree - r.CumBasicDeduction - r.CumGolds -
                         r.CumSpecialAdditional - r.CumOther;
    const TLawTable& table = TLawTable::Annual();
    r.Level = table.LevelOf(r.CumTaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.CumTax = table.TaxAt(r.CumTaxableIncome, r.Level);
    r.WithheldBefore = state.Withheld;
    r.Tax = r.CumTax > r.WithheldBefore ? r.CumTax - r.WithheldBefore : TFen();
    r.IncomeAfterTax = e.Income - e.Golds - r.Tax;

    // Only now, with every figure in range, does the state move on.
    const TFen withheld = state.Withheld + r.Tax;
    if (state.Year == 0) {
        state.Year = e.Year;
        state.FirstMonth = e.Month;
    }
    state.LastMonth = e.Month;
    state.CumIncome = r.CumIncome;
    state.CumTaxFree = r.CumTaxFree;
    state.CumGolds = r.CumGolds;
    state.CumSpecialAdditional = r.CumSpecialAdditional;
    state.CumOther = r.CumOther;
    state.Withheld = withheld;
    return r;
}
