#include "UReconciliationManager.h"

#include "ULawTable.h"

TReconciliationInfo TReconciliationManager::Calculate(TReconciliationInfo r) const
{
    using TOutcome = TReconciliationInfo::TOutcome;
    const TLawTable& table = TLawTable::Annual();
    r.Income = r.Wages + r.Labour + r.Author + r.Royalties;
    r.IncomeAmount =
        r.Wages + r.Labour.Percent(80) + r.Author.Percent(56) + r.Royalties.Percent(80);
    r.BasicDeduction = TFen::FromYuan(BasicDeductionYuan);
    r.TaxableIncome =
        r.IncomeAmount - r.BasicDeduction - r.Golds - r.SpecialAdditional - r.Other - r.Donations;
    r.Level = table.LevelOf(r.TaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.Tax = table.TaxAt(r.TaxableIncome, r.Level);
    r.Balance = r.Tax - r.Withheld;
    if (r.Balance < TFen())
        r.Outcome = TOutcome::Refund;
    else if (r.Balance == TFen())
        r.Outcome = TOutcome::Settled;
    else if (r.Balance <= TFen::FromYuan(ExemptBalanceYuan))
        r.Outcome = TOutcome::PayExemptSmall;
    else if (r.Income <= TFen::FromYuan(ExemptIncomeYuan))
        r.Outcome = TOutcome::PayExemptIncome;
    else
        r.Outcome = TOutcome::Pay;
    r.FilingNeeded = r.Outcome == TOutcome::Pay || r.Outcome == TOutcome::Refund;
    return r;
}
