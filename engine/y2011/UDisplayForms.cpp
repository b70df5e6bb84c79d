#include "UDisplayForms.h"

#include "UAmount.h"
#include "UTaxSchedule.h"

namespace {

const std::string Yuan = "元";

TSalaryDisplay SalaryForm(const TTaxInfo& info, std::string_view separator, const std::string& unit)
{
    using Amount::Format;
    return {Format(info.Income, separator) + unit,
            Format(info.Golds, separator) + unit,
            std::to_string(TaxSchedule::StartPoint(info.IsForeign)) + unit,
            Format(info.TaxableIncome, separator) + unit,
            Amount::FormatRate(info.Rate, separator),
            Format(info.Deduct, separator) + unit,
            Format(info.Tax, separator),
            Format(info.IncomeAfterTax, separator)};
}

} // namespace

TShownTexts ShownTexts(const TSalaryDisplay& shown)
{
    using enum TShownField;
    return {{Income, shown.Income},
            {Golds, shown.Golds},
            {StartPoint, shown.StartPoint},
            {TaxableIncome, shown.TaxableIncome},
            {Rate, shown.Rate},
            {Deduct, shown.Deduct},
            {Tax, shown.Tax},
            {IncomeAfterTax, shown.IncomeAfterTax}};
}

TShownTexts ShownTexts(const TYearAwardDisplay& shown)
{
    using enum TShownField;
    return {{YearAward, shown.YearAward},
            {TaxableIncome, shown.TaxableIncome},
            {StartPoint, shown.StartPoint},
            {Average, shown.Average},
            {Rate, shown.Rate},
            {Deduct, shown.Deduct},
            {Tax, shown.Tax},
            {IncomeAfterTax, shown.IncomeAfterTax}};
}

TSalaryDisplay SalaryCalculateForm(const TTaxInfo& info, std::string_view separator)
{
    return SalaryForm(info, separator, Yuan);
}

TSalaryDisplay SalaryReverseForm(const TTaxInfo& info, std::string_view separator)
{
    return SalaryForm(info, separator, "");
}

TYearAwardDisplay YearAwardForm(const TYearAwardInfo& info, std::string_view separator)
{
    using Amount::Format;
    return {Format(info.YearAward, separator) + Yuan,
            Format(info.TaxableIncome, separator) + Yuan,
            std::to_string(TaxSchedule::StartPoint(info.IsForeign)) + Yuan,
            Amount::FormatFixed2(info.Average, separator) + Yuan,
            Amount::FormatRate(info.Rate, separator),
            Format(info.Deduct, separator) + Yuan,
            Format(info.Tax, separator),
            Format(info.IncomeAfterTax, separator)};
}
