#include "UEmploymentYearManager.h"

#include "UCumulativeWithholdingManager.h"
#include "ULawRefusal.h"
#include "ULawRules.h"

#include <string>

TWithholdingYearInfo TEmploymentYearManager::Calculate(const TEntry& entry) const
{
    if (entry.FirstMonth < 1 || entry.LastMonth > 12 || entry.FirstMonth > entry.LastMonth) {
        TLawRefusal r;
        r.Code = TRefusalCode::InvalidMonth;
        r.Text = std::to_string(entry.Year) + "-" + std::to_string(entry.FirstMonth);
        throw ELawRefused(std::move(r));
    }
    TWithholdingYearInfo y;
    y.Year = entry.Year;
    const TCumulativeWithholdingManager withholding;
    TCumulativeWithholdingManager::TState state;
    for (int month = entry.FirstMonth; month <= entry.LastMonth; ++month) {
        const TMonthFigures& f = entry.Months[static_cast<std::size_t>(month - 1)];
        TCumulativeWithholdingManager::TEntry e;
        e.Year = entry.Year;
        e.Month = month;
        e.Income = f.Income;
        e.Golds = f.Golds;
        e.SpecialAdditional = f.SpecialAdditional;
        e.Other = f.Other;
        e.TaxFree = f.TaxFree;
        e.FullYearDeduction = entry.FullYearDeduction;
        e.FirstJob = entry.FirstJob;
        y.Months.push_back(withholding.Next(state, e));
        y.TotalTax += y.Months.back().Tax;
    }
    if (const TLawRules* rules = LawRules::InForce({entry.Year, entry.LastMonth})) {
        y.MonthlyDeduction = TFen::FromYuan(rules->StartPointYuan);
        y.FullYearDeduction = TFen::FromYuan(rules->BasicDeductionYuan);
    }
    return y;
}
