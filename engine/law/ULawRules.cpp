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
constexpr std::array<TLawRules, 5> Periods = {{
    // The 2011 amendment: its figures are the 80-bit engine's own; these are
    // only what the texts say of it.
    {{2011, 9}, "2011", W::Schedule2011, B::Schedule2011, 3500, 4800, true,
     nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, 0},
    // The 2018 amendment, before its comprehensive income took effect.
    {{2018, 10}, "2018-10", W::Monthly, B::WithShortfall, 5000, 5000, true,
     &Monthly2018, nullptr, false, 0, 0, 0, 0, 0, 0, 0},
    // Comprehensive income; the separate bonus kept for now (财税〔2018〕164号).
    {{2019, 1}, "2019", W::Cumulative, B::SeparateOrCombined, 5000, 5000, false,
     &Monthly2018, &Annual2019, false, 60000, 60000, 80, 56, 80, 120000, 400},
    // The year's 60000 from January for last year's small earners (2020年第19号).
    {{2021, 1}, "2019", W::Cumulative, B::SeparateOrCombined, 5000, 5000, false,
     &Monthly2018, &Annual2019, true, 60000, 60000, 80, 56, 80, 120000, 400},
    // The separate bonus extended to the end of 2027 (2023年第30号), then gone.
    {{2028, 1}, "2019", W::Cumulative, B::CombinedOnly, 5000, 5000, false,
     &Monthly2018, &Annual2019, true, 60000, 60000, 80, 56, 80, 120000, 400},
}};
// clang-format on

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
