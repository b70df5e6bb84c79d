#pragma once

#include "UMonth.h"

#include <exception>
#include <string>

// The figures that a user gives the later laws' calculators, by what they
// are; LawForms names each for the user.
enum class TLawField
{
    None,
    Income,            // the month's pre-tax wage
    MonthIncome,       // the wage of the month a bonus is paid in
    Golds,             // social insurance and housing fund
    YearAward,         // the year-end bonus
    SpecialAdditional, // special additional deductions
    Other,             // other deductions
    TaxFree,           // tax-free income
    YearTaxable,       // the year's other taxable comprehensive income
    PayrollIncome,     // a month's income in a payroll
    Wages,             // the year's wages
    Labour,
    Author,
    Royalties,
    YearGolds, // the year's special deductions
    Donations,
    Withheld,
};

// Why a calculator of the later laws (or the reading of its figures) refuses
// an entry. The engine raises the code with its arguments; LawForms turns it
// into the user's message.
enum class TRefusalCode
{
    OutOfRange,     // a figure would leave the exact range
    NotInLaw,       // Law: the period's law has no such calculation
    InvalidAmount,  // Field
    NegativeAmount, // Field
    GoldsAboveIncome,
    UnknownLaw,          // Text: no law of that name
    InvalidPaid,         // Text: not YYYY-MM
    PaidBeforeLaws,      // Text: before the first law known
    LawNotAtPaid,        // Text: the law named, Month: paid, Law: the one in force
    BeforeCumulative,    // Month: a month before cumulative withholding
    OtherYear,           // Month, Number: the employee's year
    MonthTwice,          // Month
    MonthOutOfOrder,     // Month, Other: the month before it
    FullYearNotYet,      // the full-year deduction does not apply in Month's year
    MonthsEmployed,      // Number: months counted, Month
    MonthsNotRising,     // Number: months given, Previous: counted at Other
    RuleChanged,         // Month, Text: the column of a rule that differs from earlier in the year
    FirstJobNotYet,      // the first-job rule does not apply in Month
    NoReconciliation,    // Number: a year before comprehensive income
    FirstJobMonths,      // Number: months employed given with the first-job rule in Month
    InvalidMonthsCount,  // Text
    ResidentNeedsYear,   // a resident's month alone under cumulative withholding
    NonResidentBonus,    //
    SeparateBonusEnded,  // Month: the bonus's month paid
    InvalidFullYearFlag, // Text: the full_year column's value
    InvalidFirstJobFlag, // Text: the first_job column's value
    EmployeeBlank,       //
    InvalidMonth,        // Text
};

struct TLawRefusal
{
    TRefusalCode Code = TRefusalCode::OutOfRange;
    TLawField Field = TLawField::None;
    TMonth Month{};
    TMonth Other{};
    int Number = 0;
    int Previous = 0;
    std::string Text;     // what was given, as it was written
    std::string Law;      // the name of a law
    std::string Employee; // whose row of a payroll
};

class ELawRefused : public std::exception
{
public:
    explicit ELawRefused(TLawRefusal refusal) : refusal(std::move(refusal)) {}
    explicit ELawRefused(TRefusalCode code, TLawField field = TLawField::None)
    {
        refusal.Code = code;
        refusal.Field = field;
    }

    const TLawRefusal& Refusal() const { return refusal; }
    TLawRefusal& Refusal() { return refusal; }
    // For logs only: users see LawForms::RefusalText.
    const char* what() const noexcept override { return "entry refused by the law"; }

private:
    TLawRefusal refusal;
};
