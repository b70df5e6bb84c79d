#include "ULawBonusManager.h"

#include <gtest/gtest.h>

namespace {

TFen Yuan(const char* text)
{
    return *TFen::Parse(text);
}

TEST(LawBonusManager, SeparateFrom2019AtEveryBound)
{
    const struct
    {
        const char *bonus, *tax;
        int percent;
    } cases[] = {
        {"0", "0", 0},
        {"36000", "1080", 3},
        {"36000.01", "3390", 10},
        {"144000", "14190", 10},
        {"144000.01", "27390", 20},
        {"300000", "58590", 20},
        {"300000.01", "72340", 25},
        {"420000", "102340", 25},
        {"420000.01", "121590", 30},
        {"660000", "193590", 30},
        {"660000.01", "223840", 35},
        {"960000", "328840", 35},
        {"960000.01", "416840", 45},
    };
    for (const auto& c : cases) {
        const TLawBonusInfo r = TLawBonusManager().CalculateSeparate(Yuan(c.bonus));
        EXPECT_EQ(r.Tax.Format(), c.tax) << c.bonus;
        EXPECT_EQ(r.Percent, c.percent) << c.bonus;
        EXPECT_EQ(r.IncomeAfterTax, Yuan(c.bonus) - r.Tax);
    }
    EXPECT_EQ(TLawBonusManager().CalculateSeparate(Yuan("36000.01")).Tax.Format2(), "3390.00");
}

TEST(LawBonusManager, TransitionKeepsTheShortfallRule)
{
    const struct
    {
        const char *bonus, *income, *golds, *taxable, *tax;
    } cases[] = {
        {"24000", "3000", "500", "21500", "645"}, {"36000", "8000", "1000", "36000", "1080"},
        {"38000", "4000", "0", "37000", "3490"},  {"37000", "4000", "0", "36000", "1080"},
        {"1000", "3000", "0", "-1000", "0"},
    };
    for (const auto& c : cases) {
        const TLawBonusInfo r =
            TLawBonusManager().CalculateTransition(Yuan(c.bonus), Yuan(c.income), Yuan(c.golds));
        EXPECT_EQ(r.TaxableIncome.Format(), c.taxable) << c.bonus;
        EXPECT_EQ(r.Tax.Format(), c.tax) << c.bonus;
    }
}

TEST(LawBonusManager, DeadZonesEndWhereTheBonusCatchesUp)
{
    const struct
    {
        int level;
        const char *shortfall, *from, *to, *afterTax;
    } cases[] = {
        {1, "0", "36000", "38566.67", "34920"},
        {2, "0", "144000", "160500", "129810"},
        {3, "0", "300000", "318333.33", "241410"}, // .33 leaves as much through the rounding
        {1, "1000", "37000", "39566.67", "35920"},
    };
    for (const auto& c : cases) {
        const auto z = TLawBonusManager().Zone(c.level, Yuan(c.shortfall));
        ASSERT_TRUE(z) << c.from;
        EXPECT_EQ(z->Level, c.level + 1);
        EXPECT_EQ(z->From.Format(), c.from);
        EXPECT_EQ(z->To.Format(), c.to);
        EXPECT_EQ(z->AfterTaxAtFrom.Format(), c.afterTax);
        // Both ends lie outside, the fen after From inside.
        const TLawBonusManager m;
        EXPECT_FALSE(m.Find(z->From, Yuan(c.shortfall)));
        EXPECT_FALSE(m.Find(z->To, Yuan(c.shortfall)));
        EXPECT_TRUE(m.Find(z->From + TFen::FromFen(1), Yuan(c.shortfall)));
        EXPECT_TRUE(m.Find(z->To - TFen::FromFen(1), Yuan(c.shortfall)));
    }
    for (int level = 1; level < 7; ++level)
        EXPECT_TRUE(TLawBonusManager().Zone(level, TFen())) << level;
}

TEST(LawBonusManager, ComparesWithAddingTheBonusToTheYear)
{
    using TWay = TBonusChoiceInfo::TWay;
    const struct
    {
        const char *bonus, *yearTaxable;
        bool allowed;
        const char *separate, *combined;
        TWay cheaper;
        const char* saving;
    } cases[] = {
        {"36000", "0", true, "1080", "1080", TWay::Same, "0"},
        {"36000", "100000", true, "8560", "11080", TWay::Separate, "2520"},
        {"36000", "-50000", true, "1080", "0", TWay::Combined, "1080"},
        {"36000.01", "0", true, "3390", "1080", TWay::Combined, "2310"},
        {"36000", "100000", false, "0", "11080", TWay::Combined, "0"},
    };
    for (const auto& c : cases) {
        const TBonusChoiceInfo r =
            TLawBonusManager().Compare(Yuan(c.bonus), Yuan(c.yearTaxable), c.allowed);
        EXPECT_EQ(r.SeparateTotal.Format(), c.separate) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.CombinedTotal.Format(), c.combined) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.Cheaper, c.cheaper) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.Saving.Format(), c.saving) << c.bonus << ' ' << c.yearTaxable;
    }
}

} // namespace
