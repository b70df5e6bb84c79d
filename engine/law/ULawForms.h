#pragma once

#include "UFormFields.h"
#include "ULawBonusResult.h"
#include "ULawRefusal.h"
#include "ULawRules.h"
#include "UMonthlyTaxInfo.h"
#include "UReconciliationInfo.h"
#include "UWithholdingYearInfo.h"

#include <string>
#include <string_view>
#include <vector>

// The texts of the later laws' results, for every output that shows them:
// the plain lines, the payroll's CSV columns and the desktop pages. Amounts
// without trailing zeros ("8810"), "元" where a caption stands beside them,
// rates as whole percents. A taxable amount or average below 0 is shown as it
// is ("-1000元"), as the 2011 bonus page shows it. Every figure of a law comes
// from the record or the rules, never from a text.
namespace LawForms {

// One line of a breakdown: "Caption：Text".
struct TLine
{
    std::string Caption;
    std::string Text;
};
std::string Joined(const TLine& line);

std::string Yuan(TFen amount); // "8810元"
std::string Rate(int percent); // "10%"

// The user's name of a figure, and the message for a refusal.
std::string_view FieldName(TLawField field);
std::string RefusalText(const TLawRefusal& refusal);

// What the "适用税法" line says of the law applied.
std::string WageLaw(const TLawRules& rules, bool foreign);
std::string ResidentYearLaw(const TLawRules& rules, int year);
std::string BonusLaw(const TLawRules& rules);
std::string ReconciliationLaw(const TLawRules& rules, int year);

std::vector<TLine> MonthlyTaxLines(const TMonthlyTaxInfo& r);
// The figures given every month, then one line a month and the total.
std::vector<TLine> ResidentYearLines(const TWithholdingYearInfo& y);
// The bonus taxed by itself; the start point and taxable bonus where the
// month's wage matters; the hint of a dead zone.
std::vector<TLine> BonusLines(const TLawBonusInfo& r);
// The bonus breakdown of every way the law offers.
std::vector<TLine> BonusResultLines(const TLawBonusResult& r);
std::string DeadZoneRange(const TLawDeadZoneInfo& z); // "36000元至38566.67元"
std::vector<TLine> ReconciliationLines(const TReconciliationInfo& r);
std::string Conclusion(const TReconciliationInfo& r);

// One payroll month in a line: "1001 2019-01：任职月份1个，…".
std::string WithholdingText(std::string_view employee, const TWithholdingInfo& r);
// What a payroll month should tell the clerk: months without a row, counted
// as employed; the first-job rule applied. Empty where nothing.
std::string WithholdingNote(const TWithholdingInfo& r);

// The result columns of a payroll row, in the order their names are listed.
extern const std::vector<std::string_view> MonthlyTaxColumns;
extern const std::vector<std::string_view> BonusColumns;
extern const std::vector<std::string_view> WithholdingColumns;
void MonthlyTaxFields(const TMonthlyTaxInfo& r, TFormFields& out);
void BonusFields(const TLawBonusInfo& r, TFormFields& out);
void WithholdingFields(const TWithholdingInfo& r, TFormFields& out);

} // namespace LawForms
