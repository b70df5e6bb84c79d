#include "UWithholdRows.h"

#include "ULawJson.h"

#include <optional>

namespace {

enum TColumn
{
    Employee,
    Month,
    Income,
    Golds,
    Special,
    Other,
    TaxFree,
    MonthsEmployed,
    FullYear,
    FirstJob,
    CumSpecial,
};

[[noreturn]] void Refuse(TRefusalCode code, std::string_view text)
{
    TLawRefusal r;
    r.Code = code;
    r.Text = text;
    throw ELawRefused(std::move(r));
}

// YYYY-MM, or a date in it: a month typed into Excel is a date, which a
// workbook gives as 2024-01-01.
std::optional<TMonth> ReadMonth(std::string_view text)
{
    text = Text::Trim(text);
    if (text.size() != 10 || text[7] != '-')
        return TMonth::Parse(text);
    const auto month = TMonth::Parse(text.substr(0, 7));
    if (!month || text[8] < '0' || text[8] > '9' || text[9] < '0' || text[9] > '9')
        return std::nullopt;
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    const bool leap = month->Year % 4 == 0 && (month->Year % 100 != 0 || month->Year % 400 == 0);
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = Days[month->Month - 1] + (month->Month == 2 && leap);
    return day >= 1 && day <= last ? month : std::nullopt;
}

TCumulativeWithholdingManager::TEntry ReadEntry(const TBatchRow& row)
{
    using LawEntry::Read;
    const auto month = ReadMonth(row.Field(Month));
    if (!month)
        Refuse(TRefusalCode::InvalidMonth, row.Field(Month));
    TCumulativeWithholdingManager::TEntry e;
    e.Year = month->Year;
    e.Month = month->Month;
    e.Income = Read(row.Field(Income), TLawField::PayrollIncome, false);
    e.Golds = Read(row.Field(Golds), TLawField::Golds, true);
    e.SpecialAdditional = Read(row.Field(Special), TLawField::SpecialAdditional, true);
    e.Other = Read(row.Field(Other), TLawField::Other, true);
    e.TaxFree = Read(row.Field(TaxFree), TLawField::TaxFree, true);
    const std::string_view months = Text::Trim(row.Field(MonthsEmployed));
    if (!months.empty()) {
        const bool digits =
            months.size() <= 2 && months.find_first_not_of("0123456789") == std::string_view::npos;
        const int n = digits ? std::stoi(std::string(months)) : 0;
        if (n < 1 || n > 12)
            Refuse(TRefusalCode::InvalidMonthsCount, months);
        e.MonthsEmployed = n;
    }
    const auto fullYear = LawEntry::ReadFlag(row.Field(FullYear), false);
    if (!fullYear)
        Refuse(TRefusalCode::InvalidFullYearFlag, row.Field(FullYear));
    e.FullYearDeduction = *fullYear;
    const auto firstJob = LawEntry::ReadFlag(row.Field(FirstJob), false);
    if (!firstJob)
        Refuse(TRefusalCode::InvalidFirstJobFlag, row.Field(FirstJob));
    e.FirstJob = *firstJob;
    return e;
}

// The year's special additional deductions so far, as the import template
// gives them, less what the employee's earlier rows counted.
TFen MonthOfCumulative(const TBatchRow& row, std::string_view employee,
                       const TCumulativeWithholdingManager::TState& state)
{
    const TFen cumulative =
        LawEntry::Read(row.Field(CumSpecial), TLawField::SpecialAdditional, true);
    if (cumulative < state.CumSpecialAdditional) {
        const std::string message = "员工" + std::string(employee) + "：累计专项附加扣除" +
                                    cumulative.Format() + "元少于此前各月已扣除的" +
                                    state.CumSpecialAdditional.Format() + "元。";
        throw ERowRefused(message, CliJson::Error(nullptr, nullptr, nullptr, message));
    }
    return cumulative - state.CumSpecialAdditional;
}

} // namespace

const TBatchKind::TColumns& TWithholdRows::Inputs() const
{
    static const TColumns columns{{"employee", "month", "income", "golds", "special_additional",
                                   "other", "tax_free", "months_employed", "full_year", "first_job",
                                   "cum_special_additional"},
                                  {Employee, Month, Income}};
    return columns;
}

const std::vector<std::string_view>& TWithholdRows::Results() const
{
    return LawForms::WithholdingColumns;
}

void TWithholdRows::Compute(const TBatchRow& row, TBatchResult& result)
{
    LawRows::Refusing([&] {
        const std::string_view employee = Text::Trim(row.Field(Employee));
        if (employee.empty())
            throw ELawRefused(TRefusalCode::EmployeeBlank);
        TCumulativeWithholdingManager::TEntry e = ReadEntry(row);

        TCumulativeWithholdingManager::TState* found = states.Find(employee);
        TCumulativeWithholdingManager::TState fresh;
        TCumulativeWithholdingManager::TState& state = found ? *found : fresh;
        if (row.Given(CumSpecial))
            e.SpecialAdditional = MonthOfCumulative(row, employee, state);
        TWithholdingInfo r;
        try {
            r = TCumulativeWithholdingManager().Next(state, e);
        } catch (ELawRefused& refused) {
            refused.Refusal().Employee = employee;
            throw;
        }
        if (!found)
            states.Add(employee, fresh);
        total.Add(r.Tax);

        switch (result.Output) {
        case TBatchOutput::Json:
            result.Object = LawJson::Json{{"Employee", std::string(employee)}};
            result.Object.update(LawJson::Withholding(r));
            break;
        case TBatchOutput::Text:
            result.Line = LawForms::WithholdingText(employee, r);
            break;
        case TBatchOutput::Csv:
            LawForms::WithholdingFields(r, result.Fields);
            break;
        }
    });
}
