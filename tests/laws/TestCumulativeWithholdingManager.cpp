#include "LawTesting.h"
#include "UCumulativeWithholdingManager.h"
#include "UEmploymentYearManager.h"
#include "ULawRefusal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TEntry = TCumulativeWithholdingManager::TEntry;
using TState = TCumulativeWithholdingManager::TState;

TEntry Month(int year, int month, const char* income, const char* golds = "0",
             const char* special = "0")
{
    TEntry e;
    e.Year = year;
    e.Month = month;
    e.Income = Yuan(income);
    e.Golds = Yuan(golds);
    e.SpecialAdditional = Yuan(special);
    return e;
}

std::vector<std::string> Year(std::vector<TEntry> months)
{
    TState state;
    std::vector<std::string> taxes;
    for (const auto& e : months)
        taxes.push_back(TCumulativeWithholdingManager().Next(state, e).Tax.Format());
    return taxes;
}

TEST(CumulativeWithholding, TheYearOfTheExample)
{
    std::vector<TEntry> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(Month(2019, m, "20000", "2000", "3000"));
    TState state;
    TFen total;
    const char* expected[] = {"300",  "300",  "300",  "580",  "1000", "1000",
                              "1000", "1000", "1000", "1000", "1000", "1000"};
    for (int m = 0; m < 12; ++m) {
        const TWithholdingInfo r = TCumulativeWithholdingManager().Next(state, months[m]);
        EXPECT_EQ(r.Tax.Format(), expected[m]) << m + 1;
        EXPECT_EQ(r.CumBasicDeduction, TFen::FromYuan(5000).Times(m + 1));
        total += r.Tax;
    }
    EXPECT_EQ(total.Format(), "9480");
    EXPECT_EQ(state.Withheld, total);
}

TEST(CumulativeWithholding, NothingIsRefundedDuringTheYear)
{
    // A large first month, then months below the deduction: later months withhold 0.
    EXPECT_EQ(Year({Month(2019, 1, "50000"), Month(2019, 2, "0"), Month(2019, 3, "0"),
                    Month(2019, 4, "30000")}),
              (std::vector<std::string>{"1980", "0", "0", "1500"}));
}

TEST(CumulativeWithholding, MonthsEmployedCountFromTheFirstMonthGiven)
{
    // Starts in July: one month of deduction, not seven.
    EXPECT_EQ(Year({Month(2019, 7, "20000"), Month(2019, 9, "20000")}),
              (std::vector<std::string>{"450", "300"})); // September counts three months
    TEntry e = Month(2019, 7, "20000");
    e.MonthsEmployed = 7;
    TState s;
    EXPECT_EQ(TCumulativeWithholdingManager().Next(s, e).Tax.Format(), "0");
}

// A blank count goes on from the count of the month before, given or not,
// rather than from the first month this employer reported.
TEST(CumulativeWithholding, ABlankCountContinuesTheMonthBefore)
{
    const TCumulativeWithholdingManager m;
    TState s;
    TEntry june = Month(2019, 6, "20000");
    june.MonthsEmployed = 6;
    EXPECT_EQ(m.Next(s, june).Tax.Format(), "0"); // 20000 against 30000
    const TWithholdingInfo july = m.Next(s, Month(2019, 7, "20000"));
    EXPECT_EQ(july.MonthsEmployed, 7);
    EXPECT_EQ(july.CumBasicDeduction.Format(), "35000");
    EXPECT_EQ(july.Tax.Format(), "150");
    const TWithholdingInfo october = m.Next(s, Month(2019, 10, "20000"));
    EXPECT_EQ(october.MonthsEmployed, 10);
    EXPECT_EQ(october.CumTax.Format(), "300"); // 60000 against 50000
    EXPECT_EQ(october.Tax.Format(), "150");
}

// Each deduction of the month lowers the year's taxable income once.
TEST(CumulativeWithholding, EveryDeductionLowersTheTaxableIncome)
{
    const struct
    {
        const char *golds, *special, *other, *taxFree;
        const char *taxable, *tax;
    } cases[] = {
        {"0", "0", "0", "0", "15000", "450"},    {"1000", "0", "0", "0", "14000", "420"},
        {"0", "2000", "0", "0", "13000", "390"}, {"0", "0", "3000", "0", "12000", "360"},
        {"0", "0", "0", "4000", "11000", "330"}, {"1000", "2000", "3000", "4000", "5000", "150"},
    };
    for (const auto& c : cases) {
        TEntry e = Month(2019, 1, "20000", c.golds, c.special);
        e.Other = Yuan(c.other);
        e.TaxFree = Yuan(c.taxFree);
        TState s;
        const TWithholdingInfo r = TCumulativeWithholdingManager().Next(s, e);
        EXPECT_EQ(r.CumTaxableIncome.Format(), c.taxable)
            << c.golds << ' ' << c.special << ' ' << c.other << ' ' << c.taxFree;
        EXPECT_EQ(r.Tax.Format(), c.tax) << c.taxable;
    }
}

TEST(CumulativeWithholding, FullYearDeductionFromJanuary)
{
    std::vector<TEntry> months;
    for (int m = 1; m <= 8; ++m) {
        months.push_back(Month(2021, m, "10000"));
        months.back().FullYearDeduction = true;
    }
    EXPECT_EQ(Year(months), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "300", "300"}));
}

TEST(CumulativeWithholding, RefusedMonthsLeaveTheStateAsItWas)
{
    const TCumulativeWithholdingManager m;
    TState s;
    m.Next(s, Month(2019, 3, "20000"));
    const TState before = s;
    TEntry fullYear2019 = Month(2019, 4, "1"); // the rule holds from 2021
    fullYear2019.FullYearDeduction = true;
    TEntry employedTooLong = Month(2019, 4, "1");
    employedTooLong.MonthsEmployed = 5;
    TEntry notRising = Month(2019, 4, "1"); // March counted 1
    notRising.MonthsEmployed = 1;
    using enum TRefusalCode;
    const struct
    {
        TEntry entry;
        TRefusalCode code;
    } cases[] = {
        {Month(2019, 3, "1"), MonthTwice},      {Month(2019, 2, "1"), MonthOutOfOrder},
        {Month(2020, 4, "1"), OtherYear},       {Month(2018, 12, "1"), BeforeCumulative},
        {Month(2019, 4, "-1"), NegativeAmount}, {fullYear2019, FullYearNotYet},
        {employedTooLong, MonthsEmployed},      {notRising, MonthsNotRising},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf([&] { m.Next(s, c.entry); }), c.code)
            << c.entry.Year << '-' << c.entry.Month;
        EXPECT_EQ(s.LastMonth, before.LastMonth);
        EXPECT_EQ(s.MonthsCounted, before.MonthsCounted);
        EXPECT_EQ(s.CumIncome, before.CumIncome);
    }
    EXPECT_EQ(m.Next(s, Month(2019, 4, "20000")).Tax.Format(), "450");

    // The full-year rule holds for the whole year or not at all.
    TState y2021;
    TEntry january = Month(2021, 1, "10000");
    january.FullYearDeduction = true;
    m.Next(y2021, january);
    EXPECT_EQ(RefusalOf([&] { m.Next(y2021, Month(2021, 2, "10000")); }), RuleChanged);
}

} // namespace

// A year at one employer runs from its first month to its last, and refuses
// months outside the year or the wrong way round.
TEST(EmploymentYear, FromTheFirstMonthToTheLast)
{
    TEmploymentYearManager::TEntry e;
    e.Year = 2024;
    e.FirstMonth = 3;
    e.LastMonth = 5;
    e.Months.fill({Yuan("20000"), Yuan("2000"), Yuan("0"), Yuan("0"), Yuan("0")});
    const TWithholdingYearInfo y = TEmploymentYearManager().Calculate(e);
    ASSERT_EQ(y.Months.size(), 3u);
    EXPECT_EQ(y.TotalTax.Format(), "1380"); // 39000 taxable by May: 10% less 2520
    for (const auto& [first, last] : {std::pair{0, 12}, {1, 13}, {6, 5}}) {
        e.FirstMonth = first;
        e.LastMonth = last;
        try {
            TEmploymentYearManager().Calculate(e);
            ADD_FAILURE() << first << "-" << last;
        } catch (const ELawRefused& r) {
            EXPECT_EQ(r.Refusal().Code, TRefusalCode::InvalidMonth);
        }
    }
}
