#include "UAntiYearAwardManager.h"

#include "UAmount.h"
#include "UExtended.h"
#include "UTaxSchedule.h"
#include "UYearAwardManager.h"

#include <string>

using namespace TaxSchedule;

double TAntiYearAwardManager::SolveInLevel(bool IsForeign, double IncomeAfterTax, double Income,
                                           double Golds, int Level) const
{
    if (Level == NoLevel)
        return IncomeAfterTax;
    // After-tax = bonus − (taxable × rate − deduction) and bonus = taxable + shortfall,
    // so after-tax − shortfall = taxable × (1 − rate) + deduction; solved for the
    // taxable bonus as the reverse wage calculation solves for the taxable wage.
    const Extended shortfall =
        TYearAwardManager::Shortfall(IsForeign, Income, Golds).value_or(Extended(0));
    const double net = (Extended(IncomeAfterTax) - shortfall).ToDouble();
    const double taxable =
        ((Extended(net) - Deducts[Level]) / (Extended(1) - TaxRates[Level])).ToDouble();
    return (Extended(taxable) + shortfall).ToDouble();
}

std::vector<TYearAwardInfo> TAntiYearAwardManager::Calculate(bool IsForeign, double IncomeAfterTax,
                                                             double Income, double Golds) const
{
    const TYearAwardManager forward;
    // Entered after-tax amounts are whole fen; the printed bonus, rounded to 15
    // digits, leaves them give or take far less than a fen.
    const std::string wanted = Amount::FormatFixed2(IncomeAfterTax);
    // Each level's bonus is larger than the one of the level below, so the list
    // comes out smallest first.
    std::vector<TYearAwardInfo> found;
    bool overflow = false;
    for (int level = NoLevel; level < static_cast<int>(TaxRates.size()); ++level) {
        try {
            const double bonus = SolveInLevel(IsForeign, IncomeAfterTax, Income, Golds, level);
            TYearAwardInfo r = forward.Calculate(IsForeign, bonus, Income, Golds);
            // The bonus as printed, which is what a reader types in again, must
            // stay in the level and give the amount back to the fen too: a solution
            // whose average sits on the bound rounds onto it and belongs to the level
            // below.
            const TYearAwardInfo shown =
                forward.Calculate(IsForeign, Amount::AsShown(bonus), Income, Golds);
            if (LevelOfRate(r.Rate) == level && LevelOfRate(shown.Rate) == level &&
                Amount::FormatFixed2(shown.IncomeAfterTax) == wanted)
                found.push_back(r);
        } catch (const EAmountOverflow&) {
            overflow = true; // that level would need a bonus beyond a Double
        }
    }
    if (found.empty() && overflow)
        throw EAmountOverflow();
    return found;
}
