#pragma once

#include "ULawBonusResult.h"
#include "ULawRules.h"
#include "UMonthlyTaxInfo.h"
#include "UReconciliationInfo.h"
#include "UWithholdingYearInfo.h"

#include <string>
#include <vector>

// The texts that the desktop pages of the later laws place beyond the lines
// of LawForms: their names, rate tables, month tables and formulas, and each
// result split into the places a page shows it. Every figure comes from the
// rules or the record, and every text a line of LawForms also prints is taken
// from that line, so that a page and the command line say the same.
namespace LawPageForms {

enum class TLawPage
{
    Withholding,
    Bonus,
    Reconciliation,
};

// The first year a page computes, the law that applies to that year, and the
// page's names: "工资薪金（2019年起）" in the menu, with "个人所得税计算器" on
// the page.
int FirstYear(TLawPage page);
const TLawRules& YearRules(int year);
std::string MenuCaption(TLawPage page);
std::string PageTitle(TLawPage page);

// "36,000": yuan with thousands separators, as printed rate tables write them.
std::string Grouped(TFen amount);

enum class TRateTableKind
{
    Withholding, // residents' wages over the year
    Annual,      // the year's comprehensive income
    Monthly,     // a month, and a bonus's twelfth
};

struct TRateTableForm
{
    struct TRow
    {
        std::string Level, Above, UpTo, Rate, Deduct;
    };
    std::string Title;
    std::string AmountHeading; // over the two bound columns
    std::string LevelHeading, AboveHeading, UpToHeading, RateHeading, DeductHeading;
    std::vector<TRow> Rows; // the top level's UpTo is "—"
};
TRateTableForm RateTable(const TLawRules& rules, TRateTableKind kind);

// A page's table: its headings and a row of cells per month.
struct TTableForm
{
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
};

// The wage page. A resident's months: the month, its own income,
// contributions and special additional deductions (columns 1 to 3, which a
// payroll may change month by month), then the year's running figures.
TTableForm WithholdingTable(const TWithholdingYearInfo& y);
// A non-resident's month: the month, then MonthlyTaxLines as columns.
TTableForm NonResidentTable(int month, const TMonthlyTaxInfo& r);
std::string WithholdingLaw(const TLawRules& rules, int year, bool foreign);
std::vector<std::string> WithholdingFormulas(const TLawRules& rules, bool foreign);
// The full-year rule's first year and its condition: "上年各月均在本单位任职且收入不超过6万元";
// the first year of the rule of the year's first wages.
int FullYearFrom();
std::string FullYearCaption();
int FirstJobFrom();

// The bonus page: each text empty where the law or the entry gives none.
struct TBonusPageForm
{
    std::string Law;
    std::string Average, Rate, Deduct, Tax, IncomeAfterTax; // taxed by itself
    std::string Hint;                                       // its dead zone
    std::string ZonesCaption;
    std::vector<std::string> Zones;
    std::string SeparateTotal, SeparateDetail; // with the year's other income
    std::string CombinedTotal, CombinedDetail;
    std::string Verdict; // which way costs less, or how the bonus is taxed
};
TBonusPageForm BonusPage(const TLawRules& rules, const TLawBonusResult& r);
// The dead zones of the bonus taxed by itself under the law; none where it is not.
std::vector<std::string> DeadZones(const TLawRules& rules);
std::vector<std::string> BonusFormulas(const TLawRules& rules);

// The reconciliation page.
struct TReconciliationPageForm
{
    std::string Law;
    std::string IncomeAmount, BasicDeduction, TaxableIncome, Rate, Deduct;
    std::string Tax;
    std::string Balance; // to pay, below 0 a refund
    std::string Conclusion;
};
TReconciliationPageForm ReconciliationPage(const TLawRules& rules, const TReconciliationInfo& r);
std::vector<std::string> ReconciliationFormulas(const TLawRules& rules);

} // namespace LawPageForms
