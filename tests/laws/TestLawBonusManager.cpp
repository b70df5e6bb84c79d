#include "LawTesting.h"
#include "ULawBonusManager.h"

#include <gtest/gtest.h>

namespace {

const TLawRules& Transition()
{
    return *LawRules::Named("2018-10");
}

const TLawRules& From2019()
{
    return *LawRules::Named("2019");
}

TLawBonusManager::TEntry Bonus(const char* yearAward, const char* income = "0",
                               const char* golds = "0")
{
    TLawBonusManager::TEntry e;
    e.YearAward = Yuan(yearAward);
    e.Income = Yuan(income);
    e.Golds = Yuan(golds);
    return e;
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
        const TLawBonusInfo r = TLawBonusManager().Calculate(From2019(), Bonus(c.bonus));
        EXPECT_EQ(r.Tax.Format(), c.tax) << c.bonus;
        EXPECT_EQ(r.Percent, c.percent) << c.bonus;
        EXPECT_EQ(r.IncomeAfterTax, Yuan(c.bonus) - r.Tax);
    }
    EXPECT_EQ(TLawBonusManager().Calculate(From2019(), Bonus("36000.01")).Tax.Format2(), "3390.00");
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
            TLawBonusManager().Calculate(Transition(), Bonus(c.bonus, c.income, c.golds));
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
        {2, "0", "36000", "38566.67", "34920"},
        {3, "0", "144000", "160500", "129810"},
        {4, "0", "300000", "318333.33", "241410"}, // .33 leaves as much through the rounding
        {2, "1000", "37000", "39566.67", "35920"},
    };
    for (const auto& c : cases) {
        // A shortfall exists only under the transition.
        const TLawRules& rules = Yuan(c.shortfall) == TFen() ? From2019() : Transition();
        const auto z = TLawBonusManager().Zone(rules, c.level, Yuan(c.shortfall));
        ASSERT_TRUE(z) << c.from;
        EXPECT_EQ(z->Level, c.level);
        EXPECT_EQ(z->From.Format(), c.from);
        EXPECT_EQ(z->To.Format(), c.to);
        EXPECT_EQ(z->AfterTaxAtFrom.Format(), c.afterTax);
        // Both ends lie outside, the fen after From inside.
        const TLawBonusManager m;
        EXPECT_FALSE(m.Find(rules, z->From, Yuan(c.shortfall)));
        EXPECT_FALSE(m.Find(rules, z->To, Yuan(c.shortfall)));
        EXPECT_TRUE(m.Find(rules, z->From + TFen::FromFen(1), Yuan(c.shortfall)));
        EXPECT_TRUE(m.Find(rules, z->To - TFen::FromFen(1), Yuan(c.shortfall)));
    }
    for (int level = 2; level <= 7; ++level)
        EXPECT_TRUE(TLawBonusManager().Zone(From2019(), level, TFen())) << level;
    EXPECT_FALSE(TLawBonusManager().Zone(From2019(), 1, TFen())); // no level below the first
}

// The bonus taxed by itself says how much more the zone's lower end leaves.
TEST(LawBonusManager, ABonusInsideAZoneIsToldWhatItLoses)
{
    const TLawBonusInfo inside = TLawBonusManager().Calculate(From2019(), Bonus("37000"));
    EXPECT_EQ(inside.Average.Format2(), "3083.33");
    EXPECT_EQ(inside.Level, 2);
    ASSERT_TRUE(inside.Zone);
    EXPECT_EQ(inside.Zone->From.Format(), "36000");
    EXPECT_EQ(inside.ZoneGain.Format(), "1410"); // 34920 against 37000 − 3490
    // The transition's zone moves up by the month's shortfall.
    const TLawBonusInfo shortWage =
        TLawBonusManager().Calculate(Transition(), Bonus("37000", "4000"));
    EXPECT_EQ(shortWage.Average.Format2(), "3000.00");
    EXPECT_FALSE(shortWage.Zone);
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
    const TLawRules& combinedOnly = *LawRules::InForce({2028, 1});
    for (const auto& c : cases) {
        const TBonusChoiceInfo r = TLawBonusManager().Compare(c.allowed ? From2019() : combinedOnly,
                                                              Yuan(c.bonus), Yuan(c.yearTaxable));
        EXPECT_EQ(r.SeparateAllowed, c.allowed);
        EXPECT_EQ(r.SeparateTotal.Format(), c.separate) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.CombinedTotal.Format(), c.combined) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.Cheaper, c.cheaper) << c.bonus << ' ' << c.yearTaxable;
        EXPECT_EQ(r.Saving.Format(), c.saving) << c.bonus << ' ' << c.yearTaxable;
    }
}

} // namespace
