#include "UDeadZoneManager.h"

#include "UAmount.h"
#include "UAntiYearAwardManager.h"
#include "UExtended.h"
#include "UTaxSchedule.h"
#include "UYearAwardManager.h"

#include <array>
#include <cmath>
#include <cstdint>

using namespace TaxSchedule;

namespace {

// Up to here a Double holds every fen with room to spare, and one fen more
// changes the after-tax bonus by far more than the rounding of the arithmetic.
constexpr double FenSafeAmount = 1e11;

bool FenSafe(double amount)
{
    return std::fabs(amount) <= FenSafeAmount;
}

// The Double nearest to a whole number of fen: the division is correctly rounded.
double Yuan(std::int64_t fen)
{
    return static_cast<double>(fen) / 100;
}

struct TBonusAt
{
    bool IsForeign;
    double Income, Golds;

    TYearAwardInfo operator()(std::int64_t fen) const
    {
        return TYearAwardManager().Calculate(IsForeign, Yuan(fen), Income, Golds);
    }
    int LevelOf(std::int64_t fen) const { return LevelOfRate((*this)(fen).Rate); }
    double AfterTax(std::int64_t fen) const { return (*this)(fen).IncomeAfterTax; }
};

// Moves fen a fen at a time in direction while more(fen) holds; false when that
// takes more than MaxSteps, so that no input can keep the search going.
template <class TMore> bool Walk(std::int64_t& fen, int direction, TMore more)
{
    for (int steps = 0; more(fen); fen += direction)
        if (++steps > TDeadZoneManager::MaxSteps)
            return false;
    return true;
}

// The taxable bonus in the level above a bound that leaves as much as the bound
// itself: (12 × bound × (1 − lower rate) + lower deduction − deduction) ÷ (1 − rate).
// Only a taxable bonus below it can lie inside the zone.
const auto CatchUp = [] {
    std::array<double, LevelBounds.size()> t{};
    for (std::size_t k = 1; k < t.size(); ++k)
        t[k] = (12.0 * LevelBounds[k] * (1 - TaxRates[k - 1]) + Deducts[k - 1] - Deducts[k]) /
               (1 - TaxRates[k]);
    return t;
}();

// Far more than the rounding of the arithmetic up to FenSafeAmount.
constexpr double CatchUpMargin = 1;

} // namespace

std::optional<TDeadZoneInfo> TDeadZoneManager::Zone(bool IsForeign, int Level, double Income,
                                                    double Golds) const
{
    if (Level < 1 || Level >= static_cast<int>(LevelBounds.size()) || !FenSafe(Income) ||
        !FenSafe(Golds))
        return std::nullopt;
    const TBonusAt bonus{IsForeign, Income, Golds};

    // The bonus at the bound is 12 × bound + shortfall; the calculator decides the
    // last fen, as its rounding of the taxable bonus and the average may.
    const Extended shortfall =
        TYearAwardManager::Shortfall(IsForeign, Income, Golds).value_or(Extended(0));
    const double estimate = (Extended(12 * LevelBounds[Level]) + shortfall).ToDouble();
    if (!FenSafe(estimate))
        return std::nullopt;
    std::int64_t from = std::llround(estimate * 100);
    if (!Walk(from, -1, [&](std::int64_t f) { return bonus.LevelOf(f) >= Level; }) ||
        !Walk(from, +1, [&](std::int64_t f) { return bonus.LevelOf(f + 1) < Level; }))
        return std::nullopt;

    TDeadZoneInfo z;
    z.Level = Level;
    z.From = Yuan(from);
    z.AfterTaxAtFrom = bonus.AfterTax(from);
    z.ToExact =
        TAntiYearAwardManager().SolveInLevel(IsForeign, z.AfterTaxAtFrom, Income, Golds, Level);

    // Above the bound the after-tax bonus grows by at least half a fen per fen.
    std::int64_t to = std::llround(std::ceil(z.ToExact * 100));
    if (!Walk(to, -1,
              [&](std::int64_t t) {
                  return t - 1 > from && bonus.AfterTax(t - 1) >= z.AfterTaxAtFrom;
              }) ||
        !Walk(to, +1, [&](std::int64_t t) { return bonus.AfterTax(t) < z.AfterTaxAtFrom; }))
        return std::nullopt;
    z.To = Yuan(to);
    return z;
}

std::optional<TDeadZoneInfo> TDeadZoneManager::Find(bool IsForeign, double YearAward, double Income,
                                                    double Golds) const
{
    return Find(TYearAwardManager().Calculate(IsForeign, YearAward, Income, Golds));
}

std::optional<TDeadZoneInfo> TDeadZoneManager::Find(const TYearAwardInfo& bonus) const
{
    const int level = LevelOfRate(bonus.Rate);
    if (level < 1 || !FenSafe(bonus.YearAward) ||
        bonus.TaxableIncome > CatchUp[level] + CatchUpMargin)
        return std::nullopt;
    auto zone = Zone(bonus.IsForeign, level, bonus.Income, bonus.Golds);
    if (zone && bonus.YearAward > zone->From && bonus.IncomeAfterTax < zone->AfterTaxAtFrom)
        return zone;
    return std::nullopt;
}

double TDeadZoneManager::Gain(const TDeadZoneInfo& zone, double afterTax)
{
    return Amount::DifferenceAsShown(zone.AfterTaxAtFrom, afterTax);
}
