#include "UMonthlyLawManager.h"

#include "ULawTable.h"

TMonthlyTaxInfo TMonthlyLawManager::Calculate(TFen income, TFen golds, bool deductGolds) const
{
    const TLawTable& table = TLawTable::Monthly();
    TMonthlyTaxInfo r;
    r.Income = income;
    r.Golds = golds;
    r.GoldsDeducted = deductGolds;
    r.StartPoint = TFen::FromYuan(StartPointYuan);
    r.TaxableIncome = income - r.StartPoint;
    if (deductGolds)
        r.TaxableIncome -= golds;
    r.Level = table.LevelOf(r.TaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.Tax = table.TaxAt(r.TaxableIncome, r.Level);
    r.IncomeAfterTax = income - golds - r.Tax;
    return r;
}
