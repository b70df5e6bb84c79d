#pragma once

// The texts that the calculator pages show for a result record. The engine
// names each shown figure itself; the pages and the command line map the names
// to their controls and keys.

#include "USalaryDisplay.h"
#include "UTaxInfo.h"
#include "UYearAwardDisplay.h"
#include "UYearAwardInfo.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TShownField
{
    YearAward,
    Income,
    Golds,
    StartPoint,
    TaxableIncome,
    Average,
    Rate,
    Deduct,
    Tax,
    IncomeAfterTax,
};

// Each figure with its text, top to bottom as the page lays them out.
using TShownTexts = std::vector<std::pair<TShownField, std::string>>;

TShownTexts ShownTexts(const TSalaryDisplay& shown);
TShownTexts ShownTexts(const TYearAwardDisplay& shown);

// After a forward calculation: amounts with "元" except the two result boxes.
TSalaryDisplay SalaryCalculateForm(const TTaxInfo& info, std::string_view separator = ".");

// After a reverse calculation: no units except the rate's "%".
TSalaryDisplay SalaryReverseForm(const TTaxInfo& info, std::string_view separator = ".");

TYearAwardDisplay YearAwardForm(const TYearAwardInfo& info, std::string_view separator = ".");
