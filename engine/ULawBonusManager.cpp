#include "ULawBonusManager.h"

#include "ULawTable.h"
#include "UMonthlyLawManager.h"

TFen TLawBonusManager::Shortfall(TFen income, TFen golds)
{
    const TFen left = income - golds;
    const TFen sp = TFen::FromYuan(TMonthlyLawManager::StartPointYuan);
    return left < sp ? sp - left : TFen();
}

TLawBonusInfo TLawBonusManager::Calculate(TFen yearAward, TFen shortfall)
{
    const TLawTable& table = TLawTable::Monthly();
    TLawBonusInfo r;
    r.YearAward = yearAward;
    r.Shortfall = shortfall;
    r.TaxableIncome = yearAward - shortfall;
    r.Level = table.LevelOfTwelfth(r.TaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.Tax = table.TaxAt(r.TaxableIncome, r.Level);
    r.IncomeAfterTax = yearAward - r.Tax;
    return r;
}

TLawBonusInfo TLawBonusManager::CalculateTransition(TFen yearAward, TFen income, TFen golds) const
{
    TLawBonusInfo r = Calculate(yearAward, Shortfall(income, golds));
    r.Income = income;
    r.Golds = golds;
    return r;
}

TLawBonusInfo TLawBonusManager::CalculateSeparate(TFen yearAward) const
{
    return Calculate(yearAward, TFen());
}

TBonusChoiceInfo TLawBonusManager::Compare(TFen yearAward, TFen yearTaxable,
                                           bool separateAllowed) const
{
    const TLawTable& annual = TLawTable::Annual();
    TBonusChoiceInfo c;
    c.YearAward = yearAward;
    c.YearTaxable = yearTaxable;
    c.SeparateAllowed = separateAllowed;
    c.CombinedTaxable = yearTaxable + yearAward;
    c.CombinedTotal = annual.Tax(c.CombinedTaxable);
    if (!separateAllowed) {
        c.Cheaper = TBonusChoiceInfo::TWay::Combined;
        return c;
    }
    c.SeparateBonusTax = CalculateSeparate(yearAward).Tax;
    c.SeparateOtherTax = annual.Tax(yearTaxable);
    c.SeparateTotal = c.SeparateBonusTax + c.SeparateOtherTax;
    if (c.SeparateTotal < c.CombinedTotal) {
        c.Cheaper = TBonusChoiceInfo::TWay::Separate;
        c.Saving = c.CombinedTotal - c.SeparateTotal;
    } else if (c.CombinedTotal < c.SeparateTotal) {
        c.Cheaper = TBonusChoiceInfo::TWay::Combined;
        c.Saving = c.SeparateTotal - c.CombinedTotal;
    }
    return c;
}

std::optional<TLawDeadZoneInfo> TLawBonusManager::Zone(int level, TFen shortfall) const
{
    const TLawTable& table = TLawTable::Monthly();
    if (level < 1 || level >= TLawTable::Levels)
        return std::nullopt;
    TLawDeadZoneInfo z;
    z.Level = level + 1;
    z.From = table.Upper(level - 1).Times(12) + shortfall;
    z.AfterTaxAtFrom = Calculate(z.From, shortfall).IncomeAfterTax;
    auto leaves = [&](TFen bonus) { return Calculate(bonus, shortfall).IncomeAfterTax; };
    // What a bonus leaves grows with it inside one level, so the first bonus that
    // catches up is found by halving the level's range.
    std::int64_t lo = z.From.Fen() + 1; // leaves less
    if (leaves(TFen::FromFen(lo)) >= z.AfterTaxAtFrom)
        return std::nullopt;
    std::int64_t hi = level < TLawTable::Levels - 1
                          ? (table.Upper(level).Times(12) + shortfall).Fen()
                          : FenMath::Mul(z.From.Fen(), 4);
    if (leaves(TFen::FromFen(hi)) < z.AfterTaxAtFrom)
        return std::nullopt;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (leaves(TFen::FromFen(mid)) >= z.AfterTaxAtFrom)
            hi = mid;
        else
            lo = mid;
    }
    z.To = TFen::FromFen(hi);
    return z;
}

std::optional<TLawDeadZoneInfo> TLawBonusManager::Find(TFen yearAward, TFen shortfall) const
{
    for (int level = 1; level < TLawTable::Levels; ++level) {
        const auto z = Zone(level, shortfall);
        if (z && z->From < yearAward && yearAward < z->To)
            return z;
    }
    return std::nullopt;
}
