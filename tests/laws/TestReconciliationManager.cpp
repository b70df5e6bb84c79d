#include "LawTesting.h"
#include "UCumulativeWithholdingManager.h"
#include "UReconciliationManager.h"

#include <gtest/gtest.h>

namespace {

using TOutcome = TReconciliationInfo::TOutcome;

struct ReconcileCase
{
    const char *wages, *labour, *author, *royalties, *golds, *special, *donations, *withheld;
    const char *incomeAmount, *taxable, *tax, *balance;
    TOutcome outcome;
};

const ReconcileCase Cases[] = {
    // The special additional deductions claimed only now: a refund.
    {"240000", "0", "0", "0", "24000", "36000", "0", "14280", "240000", "120000", "9480", "-4800",
     TOutcome::Refund},
    {"0", "10000", "10000", "10000", "0", "0", "0", "0", "21600", "-38400", "0", "0",
     TOutcome::Settled},
    {"0", "0.03", "0.07", "0.07", "0", "0", "0", "0", "0.12", "-59999.88", "0", "0",
     TOutcome::Settled}, // 0.024, 0.0392 and 0.056 rounded each
    {"120000", "0", "0", "0", "0", "0", "0", "0", "120000", "60000", "3480", "3480",
     TOutcome::PayExemptIncome},
    {"120000.01", "0", "0", "0", "0", "0", "0", "0", "120000.01", "60000.01", "3480", "3480",
     TOutcome::Pay},
    // The exemption looks at the income as received (125000), not at its amount.
    {"100000", "25000", "0", "0", "0", "0", "0", "0", "120000", "60000", "3480", "3480",
     TOutcome::Pay},
    {"200000", "0", "0", "0", "0", "0", "0", "11480", "200000", "140000", "11480", "0",
     TOutcome::Settled},
    {"200000", "0", "0", "0", "0", "0", "0", "11080", "200000", "140000", "11480", "400",
     TOutcome::PayExemptSmall},
    {"200000", "0", "0", "0", "0", "0", "0", "11079.99", "200000", "140000", "11480", "400.01",
     TOutcome::Pay},
    {"200000", "0", "0", "0", "0", "0", "10000", "0", "200000", "130000", "10480", "10480",
     TOutcome::Pay},
};

TEST(Reconciliation, TheYearsTaxAndWhatIsDue)
{
    for (const auto& c : Cases) {
        TReconciliationInfo in;
        in.Wages = Yuan(c.wages);
        in.Labour = Yuan(c.labour);
        in.Author = Yuan(c.author);
        in.Royalties = Yuan(c.royalties);
        in.Golds = Yuan(c.golds);
        in.SpecialAdditional = Yuan(c.special);
        in.Donations = Yuan(c.donations);
        in.Withheld = Yuan(c.withheld);
        const TReconciliationInfo r =
            TReconciliationManager().Calculate(*LawRules::Named("2019"), in);
        SCOPED_TRACE(testing::Message()
                     << c.wages << ' ' << c.labour << ' ' << c.donations << ' ' << c.withheld);
        EXPECT_EQ(r.IncomeAmount.Format(), c.incomeAmount);
        EXPECT_EQ(r.TaxableIncome.Format(), c.taxable);
        EXPECT_EQ(r.Tax.Format(), c.tax);
        EXPECT_EQ(r.Balance.Format(), c.balance);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.FilingNeeded, c.outcome == TOutcome::Pay || c.outcome == TOutcome::Refund);
    }
}

// A year withheld month by month, with every deduction claimed in its month,
// reconciles to nothing due, whatever the months were.
TEST(Reconciliation, AYearOfWithholdingReconcilesToItsSums)
{
    const char* incomes[] = {"20000",    "18000.55", "25000", "9000",  "60000",    "20000",
                             "20000.01", "3000",     "0",     "45000", "20000.99", "150000"};
    const TCumulativeWithholdingManager m;
    TCumulativeWithholdingManager::TState s;
    TReconciliationInfo year;
    for (int k = 0; k < 12; ++k) {
        TCumulativeWithholdingManager::TEntry e;
        e.Year = 2021;
        e.Month = k + 1;
        e.Income = Yuan(incomes[k]);
        e.Golds = Yuan("2000.37");
        e.SpecialAdditional = Yuan(k < 6 ? "1000" : "3000");
        e.Other = Yuan("100");
        const TWithholdingInfo r = m.Next(s, e);
        year.Wages += r.Income;
        year.Golds += r.Golds;
        year.SpecialAdditional += r.SpecialAdditional;
        year.Other += r.Other;
        year.Withheld += r.Tax;
    }
    const TReconciliationInfo r =
        TReconciliationManager().Calculate(*LawRules::InForce({2021, 12}), year);
    EXPECT_EQ(r.Tax, year.Withheld);
    EXPECT_EQ(r.Balance, TFen());
    EXPECT_FALSE(r.FilingNeeded);
}

} // namespace

namespace {

// The exemptions from filing run to the end of 2027: a small balance in 2028
// is due and must be filed.
TEST(Reconciliation, TheYearChoosesItsExemptions)
{
    TReconciliationInfo figures;
    figures.Wages = TFen::FromYuan(100000);
    figures.Year = 2027;
    EXPECT_EQ(TReconciliationManager().Calculate(figures).Outcome,
              TReconciliationInfo::TOutcome::PayExemptIncome);
    figures.Year = 2028;
    const TReconciliationInfo r = TReconciliationManager().Calculate(figures);
    EXPECT_EQ(r.Outcome, TReconciliationInfo::TOutcome::Pay);
    EXPECT_TRUE(r.FilingNeeded);
    figures.Year = 2018;
    EXPECT_THROW(TReconciliationManager().Calculate(figures), ELawRefused);
}

} // namespace
