#include "UMonthlyLawManager.h"

#include "ULawRefusal.h"

TMonthlyTaxInfo TMonthlyLawManager::Calculate(const TLawRules& rules, TFen income, TFen golds,
                                              bool foreign) const
{
    if (rules.CumulativeForResidents() && !foreign)
        throw ELawRefused(TRefusalCode::ResidentNeedsYear);
    const TLawTable& table = rules.MonthlyTable();
    TMonthlyTaxInfo r;
    r.Income = income;
    r.Golds = golds;
    r.Foreign = foreign;
    r.GoldsDeducted = !foreign || rules.ForeignDeductsGolds;
    r.StartPoint = TFen::FromYuan(foreign ? rules.ForeignStartPointYuan : rules.StartPointYuan);
    r.TaxableIncome = income - r.StartPoint;
    if (r.GoldsDeducted)
        r.TaxableIncome -= golds;
    r.Level = table.LevelOf(r.TaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.Tax = table.TaxAt(r.TaxableIncome, r.Level);
    r.IncomeAfterTax = income - golds - r.Tax;
    return r;
}
