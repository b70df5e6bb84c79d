#include "ULawTable.h"

namespace {

constexpr std::int64_t Top = 0; // the last level's bound is not used

// Both tables as published with the 2018 amendment of the law; the annual one
// is the monthly one times twelve, its deductions recomputed from the bounds.
constexpr TLawTable MonthlyTable({{
    {3000, 3, 0},
    {12000, 10, 210},
    {25000, 20, 1410},
    {35000, 25, 2660},
    {55000, 30, 4410},
    {80000, 35, 7160},
    {Top, 45, 15160},
}});

constexpr TLawTable AnnualTable({{
    {36000, 3, 0},
    {144000, 10, 2520},
    {300000, 20, 16920},
    {420000, 25, 31920},
    {660000, 30, 52920},
    {960000, 35, 85920},
    {Top, 45, 181920},
}});

} // namespace

const TLawTable& TLawTable::Monthly()
{
    return MonthlyTable;
}

const TLawTable& TLawTable::Annual()
{
    return AnnualTable;
}

int TLawTable::LevelOf(TFen taxable) const
{
    if (taxable <= TFen())
        return NoLevel;
    for (int k = 0; k < Levels - 1; ++k)
        if (taxable.Fen() <= levels[k].UpperYuan * 100)
            return k;
    return Levels - 1;
}

int TLawTable::LevelOfTwelfth(TFen amount) const
{
    if (amount <= TFen())
        return NoLevel;
    for (int k = 0; k < Levels - 1; ++k)
        if (amount.Fen() <= levels[k].UpperYuan * 1200)
            return k;
    return Levels - 1;
}

TFen TLawTable::Deduct(int level) const
{
    return level == NoLevel ? TFen() : TFen::FromYuan(levels[level].DeductYuan);
}

TFen TLawTable::TaxAt(TFen amount, int level) const
{
    if (level == NoLevel)
        return TFen();
    // In hundredths of a fen: amount × percent − deduction × 100, then one rounding.
    const std::int64_t exact = FenMath::Sub(FenMath::Mul(amount.Fen(), levels[level].Percent),
                                            FenMath::Mul(Deduct(level).Fen(), 100));
    return TFen::FromFen(TFen::RoundDiv(exact, 100));
}
