#include "LawTesting.h"
#include "ULawRules.h"
#include "ULawTable.h"
#include "UMonthlyLawManager.h"

#include <gtest/gtest.h>

namespace {

const TLawTable& Monthly()
{
    return *LawRules::Named("2018-10")->Monthly;
}

const TLawTable& Annual()
{
    return *LawRules::Named("2019")->Annual;
}

// Each bound belongs to the lower level; one fen above it the next level's
// deduction makes the tax continuous up to the rounding.
struct TableCase
{
    const char* taxable;
    int level; // the user's 1 to 7, 0 for none
    const char* tax;
};

const TableCase MonthlyCases[] = {
    {"-1000", 0, "0"},      {"0", 0, "0"},
    {"0.05", 1, "0"},       {"0.17", 1, "0.01"},
    {"0.50", 1, "0.02"}, // 1.5 fen: half away from zero
    {"3000", 1, "90"},      {"3000.01", 2, "90"},
    {"4000", 2, "190"},     {"12000", 2, "990"},
    {"12000.01", 3, "990"}, {"15000", 3, "1590"},
    {"25000", 3, "3590"},   {"25000.01", 4, "3590"},
    {"35000", 4, "6090"},   {"35000.01", 5, "6090"},
    {"55000", 5, "12090"},  {"55000.01", 6, "12090"},
    {"80000", 6, "20840"},  {"80000.01", 7, "20840"},
    {"100000", 7, "29840"},
};

const TableCase AnnualCases[] = {
    {"0", 0, "0"},
    {"10000", 1, "300"},
    {"36000", 1, "1080"},
    {"36000.01", 2, "1080"},
    {"120000", 2, "9480"},
    {"144000", 2, "11880"},
    {"144000.01", 3, "11880"},
    {"156000", 3, "14280"},
    {"300000", 3, "43080"},
    {"300000.01", 4, "43080"},
    {"420000", 4, "73080"},
    {"420000.01", 5, "73080"},
    {"660000", 5, "145080"},
    {"660000.01", 6, "145080"},
    {"960000", 6, "250080"},
    {"960000.01", 7, "250080"},
    {"1000000", 7, "268080"},
};

void Check(const TLawTable& table, const TableCase& c)
{
    const TFen taxable = Yuan(c.taxable);
    EXPECT_EQ(table.LevelOf(taxable), c.level) << c.taxable;
    EXPECT_EQ(table.Tax(taxable).Format(), c.tax) << c.taxable;
}

TEST(LawTable, MonthlyTableAtEveryBound)
{
    for (const auto& c : MonthlyCases)
        Check(Monthly(), c);
}

TEST(LawTable, AnnualTableAtEveryBound)
{
    for (const auto& c : AnnualCases)
        Check(Annual(), c);
}

// Each quick deduction makes the tax continuous at the bound below its level,
// which catches a mistyped figure in either table.
TEST(LawTable, DeductionsFollowFromTheBounds)
{
    for (const TLawTable* t : {&Monthly(), &Annual()})
        for (int k = 2; k <= TLawTable::Levels; ++k)
            EXPECT_EQ(t->Deduct(k),
                      t->Deduct(k - 1) + t->Upper(k - 1).Percent(t->Percent(k) - t->Percent(k - 1)))
                << k;
}

TEST(LawTable, TwelfthPicksTheLevelWithoutDividing)
{
    const TLawTable& t = Monthly();
    EXPECT_EQ(t.LevelOfTwelfth(Yuan("36000")), 1);
    EXPECT_EQ(t.LevelOfTwelfth(Yuan("36000.01")), 2);
    EXPECT_EQ(t.LevelOfTwelfth(Yuan("960000")), 6);
    EXPECT_EQ(t.LevelOfTwelfth(Yuan("960000.01")), 7);
    EXPECT_EQ(t.LevelOfTwelfth(TFen()), TLawTable::NoLevel);
}

TEST(MonthlyLawManager, TransitionAndNonResidentWages)
{
    const struct
    {
        const char *income, *golds;
        bool nonResident; // from 2019, who deducts no contributions
        const char *taxable, *tax, *afterTax;
        int percent;
    } cases[] = {
        {"10000", "1000", false, "4000", "190", "8810", 10},
        {"8000", "0", false, "3000", "90", "7910", 3},
        {"8000.01", "0", false, "3000.01", "90", "7910.01", 10},
        {"5000", "0", false, "0", "0", "5000", 0},
        {"4000", "500", false, "-1500", "0", "3500", 0},
        {"20000", "0", true, "15000", "1590", "18410", 20},
        {"20000", "1000", true, "15000", "1590", "17410", 20}, // not deducted, still paid
    };
    for (const auto& c : cases) {
        const TLawRules& rules = *LawRules::Named(c.nonResident ? "2019" : "2018-10");
        const TMonthlyTaxInfo r =
            TMonthlyLawManager().Calculate(rules, Yuan(c.income), Yuan(c.golds), c.nonResident);
        EXPECT_EQ(r.StartPoint.Format(), "5000");
        EXPECT_EQ(r.GoldsDeducted, !c.nonResident) << c.income;
        EXPECT_EQ(r.TaxableIncome.Format(), c.taxable) << c.income;
        EXPECT_EQ(r.Tax.Format(), c.tax) << c.income;
        EXPECT_EQ(r.IncomeAfterTax.Format(), c.afterTax) << c.income;
        EXPECT_EQ(r.Percent, c.percent) << c.income;
    }
}

} // namespace
