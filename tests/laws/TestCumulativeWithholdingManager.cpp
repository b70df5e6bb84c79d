#include "UCumulativeWithholdingManager.h"
#include "ULawRefused.h"
#include "UReconciliationManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TEntry = TCumulativeWithholdingManager::TEntry;
using TState = TCumulativeWithholdingManager::TState;

TFen Yuan(const char* text)
{
    return *TFen::Parse(text);
}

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
    for (const TEntry& bad :
         {Month(2019, 3, "1"), Month(2019, 2, "1"), Month(2020, 4, "1"), Month(2018, 12, "1"),
          Month(2019, 4, "-1"), fullYear2019, employedTooLong}) {
        EXPECT_THROW(m.Next(s, bad), ELawRefused) << bad.Year << '-' << bad.Month;
        EXPECT_EQ(s.LastMonth, before.LastMonth);
        EXPECT_EQ(s.CumIncome, before.CumIncome);
    }
    EXPECT_EQ(m.Next(s, Month(2019, 4, "20000")).Tax.Format(), "450");
}

} // namespace
