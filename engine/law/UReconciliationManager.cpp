#include "UReconciliationManager.h"

#include "ULawRefusal.h"

TReconciliationInfo TReconciliationManager::Calculate(TReconciliationInfo figures) const
{
    const TLawRules* rules = LawRules::InForce({figures.Year, 12});
    if (!rules || !rules->HasAnnualIncome()) {
        TLawRefusal r;
        r.Code = TRefusalCode::NoReconciliation;
        r.Number = figures.Year;
        throw ELawRefused(std::move(r));
    }
    return Calculate(*rules, figures);
}

TReconciliationInfo TReconciliationManager::Calculate(const TLawRules& rules,
                                                      TReconciliationInfo r) const
{
    using TOutcome = TReconciliationInfo::TOutcome;
    const TLawTable& table = rules.AnnualTable();
    r.LabourPercent = rules.LabourPercent;
    r.AuthorPercent = rules.AuthorPercent;
    r.RoyaltiesPercent = rules.RoyaltiesPercent;
    r.ExemptIncome = TFen::FromYuan(rules.ExemptIncomeYuan);
    r.ExemptBalance = TFen::FromYuan(rules.ExemptBalanceYuan);
    r.Income = r.Wages + r.Labour + r.Author + r.Royalties;
    r.IncomeAmount = r.Wages + r.Labour.Percent(r.LabourPercent) +
                     r.Author.Percent(r.AuthorPercent) + r.Royalties.Percent(r.RoyaltiesPercent);
    r.BasicDeduction = TFen::FromYuan(rules.BasicDeductionYuan);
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
    else if (r.Balance <= r.ExemptBalance)
        r.Outcome = TOutcome::PayExemptSmall;
    else if (r.ExemptIncome != TFen() && r.Income <= r.ExemptIncome)
        r.Outcome = TOutcome::PayExemptIncome;
    else
        r.Outcome = TOutcome::Pay;
    r.FilingNeeded = r.Outcome == TOutcome::Pay || r.Outcome == TOutcome::Refund;
    return r;
}
