#include "ULawBonusManager.h"

#include "ULawRefusal.h"

namespace {

TFen StartPoint(const TLawRules& rules, bool foreign)
{
    return TFen::FromYuan(foreign ? rules.ForeignStartPointYuan : rules.StartPointYuan);
}

} // namespace

TLawBonusInfo TLawBonusManager::Tax(const TLawTable& table, TFen yearAward, TFen shortfall)
{
    TLawBonusInfo r;
    r.YearAward = yearAward;
    r.Shortfall = shortfall;
    r.TaxableIncome = yearAward - shortfall;
    r.Average = TFen::FromFen(TFen::RoundDiv(r.TaxableIncome.Fen(), 12));
    r.Level = table.LevelOfTwelfth(r.TaxableIncome);
    r.Percent = table.Percent(r.Level);
    r.Deduct = table.Deduct(r.Level);
    r.Tax = table.TaxAt(r.TaxableIncome, r.Level);
    r.IncomeAfterTax = yearAward - r.Tax;
    return r;
}

TLawBonusInfo TLawBonusManager::Calculate(const TLawRules& rules, const TEntry& e) const
{
    const TLawTable& table = rules.MonthlyTable();
    if (e.Foreign && rules.HasAnnualIncome())
        throw ELawRefused(TRefusalCode::NonResidentBonus);
    if (!rules.SeparateBonus())
        throw ELawRefused(TRefusalCode::SeparateBonusEnded);
    TFen shortfall;
    if (rules.BonusNeedsMonthWage()) {
        const TFen left = e.Income - e.Golds;
        const TFen sp = StartPoint(rules, e.Foreign);
        shortfall = left < sp ? sp - left : TFen();
    }
    TLawBonusInfo r = Tax(table, e.YearAward, shortfall);
    if (rules.BonusNeedsMonthWage()) {
        r.Income = e.Income;
        r.Golds = e.Golds;
        r.StartPoint = StartPoint(rules, e.Foreign);
    }
    r.Zone = Find(rules, e.YearAward, shortfall);
    if (r.Zone)
        r.ZoneGain = r.Zone->AfterTaxAtFrom - r.IncomeAfterTax;
    return r;
}

TLawBonusResult TLawBonusManager::Result(const TLawRules& rules, const TEntry& e) const
{
    TLawBonusResult r;
    r.YearAward = e.YearAward;
    if (rules.SeparateBonus() || !rules.HasAnnualIncome())
        r.Separate = Calculate(rules, e);
    else if (e.Foreign)
        throw ELawRefused(TRefusalCode::NonResidentBonus);
    if (r.Separate && rules.HasAnnualIncome())
        for (int level = 2; level <= TLawTable::Levels; ++level)
            if (const auto z = Zone(rules, level, TFen()))
                r.Zones.push_back(*z);
    if (rules.HasAnnualIncome() && e.YearTaxable)
        r.Choice = Compare(rules, e.YearAward, e.YearTaxable.value_or(TFen()));
    return r;
}

TBonusChoiceInfo TLawBonusManager::Compare(const TLawRules& rules, TFen yearAward,
                                           TFen yearTaxable) const
{
    const TLawTable& annual = rules.AnnualTable();
    TBonusChoiceInfo c;
    c.YearAward = yearAward;
    c.YearTaxable = yearTaxable;
    c.SeparateAllowed = rules.SeparateBonus();
    c.CombinedTaxable = yearTaxable + yearAward;
    c.CombinedTotal = annual.Tax(c.CombinedTaxable);
    if (!c.SeparateAllowed) {
        c.Cheaper = TBonusChoiceInfo::TWay::Combined;
        return c;
    }
    c.SeparateBonusTax = Tax(rules.MonthlyTable(), yearAward, TFen()).Tax;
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

std::optional<TLawDeadZoneInfo> TLawBonusManager::Zone(const TLawRules& rules, int level,
                                                       TFen shortfall) const
{
    const TLawTable& table = rules.MonthlyTable();
    if (level < 2 || level > TLawTable::Levels)
        return std::nullopt;
    if (shortfall != TFen())
        return Search(table, level, shortfall);
    if (zonesOf != &table) {
        for (int k = 2; k <= TLawTable::Levels; ++k)
            zones[static_cast<std::size_t>(k)] = Search(table, k, TFen());
        zonesOf = &table;
    }
    return zones[static_cast<std::size_t>(level)];
}

std::optional<TLawDeadZoneInfo> TLawBonusManager::Search(const TLawTable& table, int level,
                                                         TFen shortfall)
{
    TLawDeadZoneInfo z;
    z.Level = level;
    z.From = table.Upper(level - 1).Times(12) + shortfall;
    auto leaves = [&](TFen bonus) { return Tax(table, bonus, shortfall).IncomeAfterTax; };
    z.AfterTaxAtFrom = leaves(z.From);
    // What a bonus leaves grows with it inside one level, so the first bonus that
    // catches up is found by halving the level's range.
    std::int64_t lo = z.From.Fen() + 1; // leaves less
    if (leaves(TFen::FromFen(lo)) >= z.AfterTaxAtFrom)
        return std::nullopt;
    std::int64_t hi = level < TLawTable::Levels ? (table.Upper(level).Times(12) + shortfall).Fen()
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

std::optional<TLawDeadZoneInfo> TLawBonusManager::Find(const TLawRules& rules, TFen yearAward,
                                                       TFen shortfall) const
{
    // Only a bonus above a level's lower end can be inside that level's zone.
    const TLawTable& table = rules.MonthlyTable();
    const int level = table.LevelOfTwelfth(yearAward - shortfall);
    if (level < 2)
        return std::nullopt;
    const auto z = Zone(rules, level, shortfall);
    if (z && z->From < yearAward && yearAward < z->To)
        return z;
    return std::nullopt;
}
