#include "ULawRules.h"

#include "ULawRefusal.h"

#include <array>

namespace {

constexpr std::int64_t Top = 0; // the last level's bound is not used

// Both tables as published with the 2018 amendment of the law; the annual one
// is the monthly one times twelve, its deductions recomputed from the bounds.
constexpr TLawTable Monthly2018({{
    {3000, 3, 0},
    {12000, 10, 210},
    {25000, 20, 1410},
    {35000, 25, 2660},
    {55000, 30, 4410},
    {80000, 35, 7160},
    {Top, 45, 15160},
}});

constexpr TLawTable Annual2019({{
    {36000, 3, 0},
    {144000, 10, 2520},
    {300000, 20, 16920},
    {420000, 25, 31920},
    {660000, 30, 52920},
    {960000, 35, 85920},
    {Top, 45, 181920},
}});

using W = TWageMethod;
using B = TBonusMethod;

// clang-format off
// The 2011 amendment: its figures are the 80-bit engine's own; these are only
// what the texts say of it.
constexpr TLawRules Law2011{
    .From = {2011, 9}, .Law = "2011", .Wage = W::Schedule2011, .Bonus = B::Schedule2011,
    .StartPointYuan = 3500, .ForeignStartPointYuan = 4800, .ForeignDeductsGolds = true,
    .ResidentDays = 0, .Monthly = nullptr, .Annual = nullptr, .FirstJobFromJanuary = false,
    .FullYearDeduction = false, .FullYearIncomeCapYuan = 0, .BasicDeductionYuan = 0,
    .LabourPercent = 0, .AuthorPercent = 0, .RoyaltiesPercent = 0,
    .ExemptIncomeYuan = 0, .ExemptBalanceYuan = 0};

// The 2018 amendment, before its comprehensive income took effect.
constexpr TLawRules Law2018{
    .From = {2018, 10}, .Law = "2018-10", .Wage = W::Monthly, .Bonus = B::WithShortfall,
    .StartPointYuan = 5000, .ForeignStartPointYuan = 5000, .ForeignDeductsGolds = true,
    .ResidentDays = 0, .Monthly = &Monthly2018, .Annual = nullptr, .FirstJobFromJanuary = false,
    .FullYearDeduction = false, .FullYearIncomeCapYuan = 0, .BasicDeductionYuan = 0,
    .LabourPercent = 0, .AuthorPercent = 0, .RoyaltiesPercent = 0,
    .ExemptIncomeYuan = 0, .ExemptBalanceYuan = 0};

// Comprehensive income, with the separate bonus kept for now (财税〔2018〕164号)
// and no filing for small balances (2019年第94号).
constexpr TLawRules Law2019{
    .From = {2019, 1}, .Law = "2019", .Wage = W::Cumulative, .Bonus = B::SeparateOrCombined,
    .StartPointYuan = 5000, .ForeignStartPointYuan = 5000, .ForeignDeductsGolds = false,
    .ResidentDays = 183, .Monthly = &Monthly2018, .Annual = &Annual2019,
    .FirstJobFromJanuary = false, .FullYearDeduction = false, .FullYearIncomeCapYuan = 60000,
    .BasicDeductionYuan = 60000, .LabourPercent = 80, .AuthorPercent = 56, .RoyaltiesPercent = 80,
    .ExemptIncomeYuan = 120000, .ExemptBalanceYuan = 400};
// clang-format on

// Each later change is the row before with what changed, from its month.
template <typename TChange> constexpr TLawRules From(TLawRules r, TMonth from, TChange change)
{
    r.From = from;
    change(r);
    return r;
}

// A year's first wages deduct 5000 a month from January (2020年第13号).
constexpr TLawRules FirstJob =
    From(Law2019, {2020, 7}, [](TLawRules& r) { r.FirstJobFromJanuary = true; });
// The year's 60000 from January for last year's small earners (2020年第19号).
constexpr TLawRules FullYear =
    From(FirstJob, {2021, 1}, [](TLawRules& r) { r.FullYearDeduction = true; });
// The separate bonus and the filing exemptions run to the end of 2027
// (2023年第30号 and 第32号); nothing extends them yet.
constexpr TLawRules After2027 = From(FullYear, {2028, 1}, [](TLawRules& r) {
    r.Bonus = B::CombinedOnly;
    r.ExemptIncomeYuan = 0;
    r.ExemptBalanceYuan = 0;
});

constexpr std::array<TLawRules, 6> Periods = {Law2011,  Law2018,  Law2019,
                                              FirstJob, FullYear, After2027};

std::size_t IndexOf(const TLawRules& rules)
{
    return static_cast<std::size_t>(&rules - Periods.data());
}

[[noreturn]] void NotInLaw(const TLawRules& rules)
{
    TLawRefusal r;
    r.Code = TRefusalCode::NotInLaw;
    r.Law = rules.Law;
    throw ELawRefused(std::move(r));
}

} // namespace

const TLawTable& TLawRules::MonthlyTable() const
{
    if (!Monthly)
        NotInLaw(*this);
    return *Monthly;
}

const TLawTable& TLawRules::AnnualTable() const
{
    if (!Annual)
        NotInLaw(*this);
    return *Annual;
}

namespace LawRules {

std::span<const TLawRules> All()
{
    return Periods;
}

const TLawRules* InForce(TMonth paid)
{
    // Latest first: most money is paid under the law in force now. Months as
    // one number, as every payroll row asks.
    const int month = paid.Year * 12 + paid.Month;
    for (auto r = Periods.rbegin(); r != Periods.rend(); ++r)
        if (r->From.Year * 12 + r->From.Month <= month)
            return &*r;
    return nullptr;
}

const TLawRules* Named(std::string_view law)
{
    for (const TLawRules& r : Periods)
        if (r.Law == law)
            return &r;
    return nullptr;
}

std::vector<std::string> LawNames()
{
    std::vector<std::string> names;
    for (const TLawRules& r : Periods)
        if (names.empty() || names.back() != r.Law)
            names.emplace_back(r.Law);
    return names;
}

const TLawRules& Choose(std::string_view law, std::string_view paid)
{
    const TLawRules* named = law.empty() ? nullptr : Named(law);
    if (!law.empty() && !named) {
        TLawRefusal r;
        r.Code = TRefusalCode::UnknownLaw;
        r.Text = law;
        throw ELawRefused(std::move(r));
    }
    if (paid.empty())
        return named ? *named : Periods.front();
    const auto month = TMonth::Parse(paid);
    if (!month) {
        TLawRefusal r;
        r.Code = TRefusalCode::InvalidPaid;
        r.Text = paid;
        throw ELawRefused(std::move(r));
    }
    const TLawRules* inForce = InForce(*month);
    if (!inForce) {
        TLawRefusal r;
        r.Code = TRefusalCode::PaidBeforeLaws;
        r.Month = *month;
        r.Text = paid;
        throw ELawRefused(std::move(r));
    }
    if (named && named->Law != inForce->Law) {
        TLawRefusal r;
        r.Code = TRefusalCode::LawNotAtPaid;
        r.Month = *month;
        r.Text = law;
        r.Law = inForce->Law;
        throw ELawRefused(std::move(r));
    }
    return *inForce;
}

TMonth LawStart(const TLawRules& rules)
{
    return Named(rules.Law)->From;
}

std::optional<TMonth> LawEnd(const TLawRules& rules)
{
    for (std::size_t i = IndexOf(rules) + 1; i < Periods.size(); ++i)
        if (Periods[i].Law != rules.Law)
            return Periods[i].From.Previous();
    return std::nullopt;
}

std::optional<TMonth> SeparateBonusEnd(const TLawRules& rules)
{
    for (std::size_t i = IndexOf(rules) + 1; i < Periods.size(); ++i)
        if (!Periods[i].SeparateBonus())
            return Periods[i].From.Previous();
    return std::nullopt;
}

} // namespace LawRules
