#include "LawTesting.h"
#include "UCumulativeWithholdingManager.h"
#include "ULawBonusManager.h"
#include "ULawForms.h"
#include "ULawRules.h"
#include "UMonthlyLawManager.h"
#include "UReconciliationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum TRefusalCode;

TMonth Month(const char* text)
{
    return *TMonth::Parse(text);
}

const TLawRules& At(const char* paid)
{
    return *LawRules::InForce(Month(paid));
}

TEST(LawRules, TheLawInForceWhenTheMoneyWasPaid)
{
    const struct
    {
        const char* paid;
        const char* law; // none before the first law
        const char* from;
    } cases[] = {
        {"1999-12", nullptr, nullptr},     {"2011-08", nullptr, nullptr},
        {"2011-09", "2011", "2011-09"},    {"2018-09", "2011", "2011-09"},
        {"2018-10", "2018-10", "2018-10"}, {"2018-12", "2018-10", "2018-10"},
        {"2019-01", "2019", "2019-01"},    {"2020-06", "2019", "2019-01"},
        {"2020-07", "2019", "2020-07"},    {"2020-12", "2019", "2020-07"},
        {"2021-01", "2019", "2021-01"},    {"2027-12", "2019", "2021-01"},
        {"2028-01", "2019", "2028-01"},    {"2031-06", "2019", "2028-01"},
    };
    for (const auto& c : cases) {
        const auto month = TMonth::Parse(c.paid);
        ASSERT_TRUE(month) << c.paid;
        EXPECT_EQ(month->Text(), c.paid);
        const TLawRules* rules = LawRules::InForce(*month);
        ASSERT_EQ(rules != nullptr, c.law != nullptr) << c.paid;
        if (rules) {
            EXPECT_EQ(rules->Law, c.law) << c.paid;
            EXPECT_EQ(rules->From.Text(), c.from) << c.paid;
        }
    }
}

TEST(LawRules, RefusesMalformedMonthsAndUnknownNames)
{
    for (const char* bad : {"2019-13", "2019-00", "2019-1", "201901", "2019/01", "", "2019-01 "})
        EXPECT_FALSE(TMonth::Parse(bad)) << bad;
    for (const char* name : {"2011", "2018-10", "2019"})
        EXPECT_EQ(LawRules::Named(name)->Law, name);
    for (const char* bad : {"2018", "2020", "2018-9", "2021-01", ""})
        EXPECT_FALSE(LawRules::Named(bad)) << bad;
    EXPECT_EQ(LawRules::LawNames(), (std::vector<std::string>{"2011", "2018-10", "2019"}));
    EXPECT_EQ(LawRules::Named("2019")->From.Text(), "2019-01"); // its first period
}

TEST(LawRules, ChooseMatchesTheLawNamedToTheMonthPaid)
{
    const struct
    {
        const char *law, *paid;
        const char* from; // the period chosen, or none where refused
        std::optional<TRefusalCode> refused;
    } cases[] = {
        {"", "", "2011-09", std::nullopt}, // neither given: the oldest law
        {"2019", "", "2019-01", std::nullopt},
        {"", "2021-06", "2021-01", std::nullopt},
        {"2011", "2018-09", "2011-09", std::nullopt},
        {"2018-10", "2018-12", "2018-10", std::nullopt},
        {"2019", "2028-01", "2028-01", std::nullopt},
        {"2018-10", "2019-01", nullptr, LawNotAtPaid},
        {"2019", "2018-12", nullptr, LawNotAtPaid},
        {"2011", "2018-10", nullptr, LawNotAtPaid},
        {"2020", "2021-01", nullptr, UnknownLaw},
        {"2020", "2019/01", nullptr, UnknownLaw}, // the name is looked at first
        {"", "2019-13", nullptr, InvalidPaid},
        {"2019", "2019/01", nullptr, InvalidPaid},
        {"", "2011-08", nullptr, PaidBeforeLaws},
        {"2011", "2011-08", nullptr, PaidBeforeLaws},
    };
    for (const auto& c : cases) {
        const TLawRules* chosen = nullptr;
        EXPECT_EQ(RefusalOf([&] { chosen = &LawRules::Choose(c.law, c.paid); }), c.refused)
            << c.law << ' ' << c.paid;
        if (c.from) {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->From.Text(), c.from) << c.law << ' ' << c.paid;
        }
    }
    // The refusal names what applies instead.
    try {
        LawRules::Choose("2018-10", "2019-01");
        ADD_FAILURE();
    } catch (const ELawRefused& e) {
        EXPECT_EQ(e.Refusal().Text, "2018-10");
        EXPECT_EQ(e.Refusal().Law, "2019");
        EXPECT_EQ(e.Refusal().Month, Month("2019-01"));
    }
}

TEST(LawRules, WhereALawAndItsSeparateBonusEnd)
{
    EXPECT_EQ(LawRules::LawStart(At("2027-12")).Text(), "2019-01");
    EXPECT_EQ(LawRules::LawEnd(At("2018-10"))->Text(), "2018-12");
    EXPECT_EQ(LawRules::LawEnd(At("2011-09"))->Text(), "2018-09");
    EXPECT_FALSE(LawRules::LawEnd(At("2019-01")));
    EXPECT_EQ(LawRules::SeparateBonusEnd(At("2019-01"))->Text(), "2027-12");
    EXPECT_EQ(LawRules::SeparateBonusEnd(At("2021-01"))->Text(), "2027-12");
    // The transition's bonus is taxed by itself too, so its window runs on.
    EXPECT_EQ(LawRules::SeparateBonusEnd(At("2018-10"))->Text(), "2027-12");
    EXPECT_FALSE(LawRules::SeparateBonusEnd(At("2028-01")));
}

// A period without the table a calculation needs refuses it instead of
// reading a table that is not there.
TEST(LawRules, ACalculationThePeriodDoesNotKnowIsRefused)
{
    const TFen wage = Yuan("8000");
    EXPECT_EQ(RefusalOf([&] { TMonthlyLawManager().Calculate(At("2015-06"), wage, {}, false); }),
              NotInLaw);
    TLawBonusManager::TEntry bonus;
    bonus.YearAward = wage;
    EXPECT_EQ(RefusalOf([&] { TLawBonusManager().Calculate(At("2015-06"), bonus); }), NotInLaw);
    EXPECT_EQ(RefusalOf([&] { TLawBonusManager().Compare(At("2018-11"), wage, wage); }), NotInLaw);
    EXPECT_EQ(RefusalOf([&] { TReconciliationManager().Calculate(At("2018-11"), {}); }), NotInLaw);
    TCumulativeWithholdingManager::TState state;
    TCumulativeWithholdingManager::TEntry month;
    month.Year = 2019;
    month.Month = 13;
    EXPECT_EQ(RefusalOf([&] { TCumulativeWithholdingManager().Next(state, month); }), InvalidMonth);
}

// A month's wages alone: the 2011 schedule is not this engine's, the 2018
// transition taxes everyone by the month, and from 2019 only non-residents.
TEST(LawRulesSwitchOver, WagesOfOneMonth)
{
    const struct
    {
        const char* paid;
        bool foreign;
        const char* tax; // none where refused
    } cases[] = {
        {"2018-10", false, "190"},   {"2018-12", false, "190"}, {"2018-12", true, "190"},
        {"2019-01", false, nullptr}, {"2019-01", true, "290"}, // no contributions deducted
        {"2028-01", true, "290"},
    };
    for (const auto& c : cases) {
        const TLawRules& rules = At(c.paid);
        std::optional<TMonthlyTaxInfo> r;
        const auto refused = RefusalOf([&] {
            r = TMonthlyLawManager().Calculate(rules, Yuan("10000"), Yuan("1000"), c.foreign);
        });
        if (c.tax) {
            ASSERT_TRUE(r) << c.paid;
            EXPECT_EQ(r->Tax.Format(), c.tax) << c.paid << ' ' << c.foreign;
        } else {
            EXPECT_EQ(refused, ResidentNeedsYear) << c.paid;
        }
    }
    for (const char* paid : {"2011-09", "2018-09"})
        EXPECT_EQ(At(paid).Wage, TWageMethod::Schedule2011) << paid;
}

// One employee's first month: cumulative withholding from January 2019, the
// year's deduction in full from January 2021.
TEST(LawRulesSwitchOver, WithholdingAndTheFullYearRule)
{
    const struct
    {
        const char* paid;
        bool fullYear;
        const char* tax; // none where refused
        std::optional<TRefusalCode> refused;
    } cases[] = {
        {"2018-12", false, nullptr, BeforeCumulative},
        {"2019-01", false, "450", std::nullopt},
        {"2019-01", true, nullptr, FullYearNotYet},
        {"2020-12", true, nullptr, FullYearNotYet},
        {"2020-12", false, "450", std::nullopt},
        {"2021-01", true, "0", std::nullopt}, // 20000 of the 60000 from January
        {"2028-01", true, "0", std::nullopt},
    };
    for (const auto& c : cases) {
        const TMonth paid = Month(c.paid);
        TCumulativeWithholdingManager::TEntry e;
        e.Year = paid.Year;
        e.Month = paid.Month;
        e.Income = Yuan("20000");
        e.FullYearDeduction = c.fullYear;
        TCumulativeWithholdingManager::TState s;
        std::optional<TWithholdingInfo> r;
        EXPECT_EQ(RefusalOf([&] { r = TCumulativeWithholdingManager().Next(s, e); }), c.refused)
            << c.paid << ' ' << c.fullYear;
        if (c.tax) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Tax.Format(), c.tax) << c.paid << ' ' << c.fullYear;
        }
    }
}

// A bonus of 24000 paid with a month's wage of 3000 less 500 contributions:
// the transition lets the wage's shortfall of 2500 absorb part of it; 2019 to
// 2027 tax it by itself or with the year's income; from 2028 only with it.
TEST(LawRulesSwitchOver, YearEndBonus)
{
    const struct
    {
        const char* paid;
        const char* separate; // the tax taxed by itself; none where refused
        std::optional<TRefusalCode> refused;
        bool zones, choice;
    } cases[] = {
        {"2018-10", "645", std::nullopt, false, false},
        {"2018-12", "645", std::nullopt, false, false},
        {"2019-01", "720", std::nullopt, true, true},
        {"2027-12", "720", std::nullopt, true, true},
        {"2028-01", nullptr, SeparateBonusEnded, false, true},
    };
    for (const auto& c : cases) {
        const TLawRules& rules = At(c.paid);
        TLawBonusManager::TEntry e;
        e.YearAward = Yuan("24000");
        e.Income = Yuan("3000");
        e.Golds = Yuan("500");
        e.YearTaxable = Yuan("0");
        const TLawBonusManager m;
        std::optional<TLawBonusInfo> r;
        EXPECT_EQ(RefusalOf([&] { r = m.Calculate(rules, e); }), c.refused) << c.paid;
        const TLawBonusResult all = m.Result(rules, e);
        EXPECT_EQ(all.Separate.has_value(), c.separate != nullptr) << c.paid;
        if (c.separate) {
            EXPECT_EQ(r->Tax.Format(), c.separate) << c.paid;
            EXPECT_EQ(all.Separate->Tax.Format(), c.separate) << c.paid;
        }
        EXPECT_EQ(!all.Zones.empty(), c.zones) << c.paid;
        ASSERT_EQ(all.Choice.has_value(), c.choice) << c.paid;
        if (c.choice) {
            EXPECT_EQ(all.Choice->SeparateAllowed, c.separate != nullptr) << c.paid;
            EXPECT_EQ(all.Choice->CombinedTotal.Format(), "720") << c.paid;
        }

        // Non-residents' bonuses are taxed by rules of their own from 2019.
        e.Foreign = true;
        const auto foreign =
            rules.HasAnnualIncome() ? std::optional(NonResidentBonus) : std::nullopt;
        EXPECT_EQ(RefusalOf([&] { m.Calculate(rules, e); }), foreign) << c.paid;
        EXPECT_EQ(RefusalOf([&] { m.Result(rules, e); }), foreign) << c.paid;
    }
}

TLawRefusal Refusal(TRefusalCode code, const char* month = "2019-01", int number = 0,
                    const char* employee = "")
{
    TLawRefusal r;
    r.Code = code;
    r.Month = Month(month);
    r.Number = number;
    r.Employee = employee;
    return r;
}

TEST(LawForms, RefusalsTakeTheirFiguresFromTheRules)
{
    const struct
    {
        TLawRefusal refusal;
        const char* text;
    } cases[] = {
        {Refusal(FullYearNotYet),
         "累计减除费用自1月起按全年60000元扣除的规定自2021年1月1日起施行。"},
        {Refusal(SeparateBonusEnded), "2028年起全年一次性奖金并入当年综合所得计税，不再单独计税。"},
        {Refusal(OutOfRange),
         "金额超出了可以精确计算的范围（±92233720368547758.07元），无法计算。"},
        {Refusal(ResidentNeedsYear),
         "居民个人的工资薪金2019年起按累计预扣法预扣，请用 batch withhold 计算。"},
        {Refusal(BeforeCumulative, "2018-12", 0, "1001"),
         "员工1001：累计预扣法自2019年1月起施行，2018-12不适用。"},
        {Refusal(MonthsEmployed, "2019-04", 5), "任职月份数5超过了1月至4月的月数（4个）。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LawForms::RefusalText(c.refusal), c.text);
}

} // namespace
