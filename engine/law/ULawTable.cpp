#include "ULawTable.h"

int TLawTable::LevelOf(TFen taxable) const
{
    if (taxable <= TFen())
        return NoLevel;
    for (int k = 1; k < Levels; ++k)
        if (taxable.Fen() <= At(k).UpperYuan * 100)
            return k;
    return Levels;
}

int TLawTable::LevelOfTwelfth(TFen amount) const
{
    if (amount <= TFen())
        return NoLevel;
    for (int k = 1; k < Levels; ++k)
        if (amount.Fen() <= At(k).UpperYuan * 1200)
            return k;
    return Levels;
}

TFen TLawTable::Deduct(int level) const
{
    return level == NoLevel ? TFen() : TFen::FromYuan(At(level).DeductYuan);
}

TFen TLawTable::TaxAt(TFen amount, int level) const
{
    if (level == NoLevel)
        return TFen();
    // In hundredths of a fen: amount × percent − deduction × 100, then one rounding.
    const std::int64_t exact = FenMath::Sub(FenMath::Mul(amount.Fen(), At(level).Percent),
                                            FenMath::Mul(Deduct(level).Fen(), 100));
    return TFen::FromFen(TFen::RoundDiv(exact, 100));
}
