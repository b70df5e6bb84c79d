#include "ULawBatch.h"

#include "UBatchRows.h"
#include "UCliJson.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"
#include "ULawJson.h"
#include "UText.h"

#include <array>
#include <functional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace {

using LawJson::Json;
using Text::SameKey;
using TKind = TLawBatch::TKind;
using TOutput = TLawBatch::TOutput;
using TProblem = TCsvRecord::TProblem;

// The columns each kind reads, in the order of Column, and those required.
struct TColumnList
{
    std::vector<std::string_view> Names;
    std::vector<std::size_t> Required;
};

enum Column
{
    // Wage and bonus.
    CIncome = 0,
    CGolds,
    CForeign,
    CBonus,
    // Withholding.
    CEmployee = 0,
    CMonth,
    CWIncome,
    CWGolds,
    CSpecial,
    COther,
    CTaxFree,
    CMonthsEmployed,
    CFullYear,
};

const TColumnList WageColumns = {{"income", "golds", "foreign"}, {CIncome}};
// The month's wage matters only under the shortfall rule.
const TColumnList BonusColumns = {{"income", "golds", "foreign", "bonus"}, {CBonus}};
const TColumnList ShortfallBonusColumns = {{"income", "golds", "foreign", "bonus"},
                                           {CBonus, CIncome}};
const TColumnList WithholdColumns = {{"employee", "month", "income", "golds", "special_additional",
                                      "other", "tax_free", "months_employed", "full_year"},
                                     {CEmployee, CMonth, CWIncome}};

struct TColumns
{
    std::array<int, 9> At{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

TColumns FindColumns(const std::vector<std::string>& header, const TColumnList& wanted)
{
    TColumns c;
    for (int i = 0; i < static_cast<int>(header.size()); ++i) {
        for (std::size_t k = 0; k < wanted.Names.size(); ++k) {
            if (!SameKey(header[i], wanted.Names[k]))
                continue;
            if (c.At[k] >= 0)
                throw TLawBatch::EBatchError("表头中“" + std::string(wanted.Names[k]) +
                                             "”一栏出现了两次。");
            c.At[k] = i;
        }
    }
    for (std::size_t k : wanted.Required)
        if (c.At[k] < 0)
            throw TLawBatch::EBatchError("表头中缺少“" + std::string(wanted.Names[k]) + "”一栏。");
    return c;
}

std::string_view Field(const TCsvRecord& rec, const TColumns& c, int column)
{
    const int at = c.At[static_cast<std::size_t>(column)];
    return at < 0 ? std::string_view() : std::string_view(rec.Fields[static_cast<std::size_t>(at)]);
}

// Each employee's running state by id, in the order employees first appear. A
// staff's months usually come in the same order, so the employee after the one
// found last is tried first, without hashing.
class TStates
{
public:
    using TState = TCumulativeWithholdingManager::TState;

    TState* Find(std::string_view id)
    {
        if (next < states.size() && states[next].Id == id)
            return &states[next++].State;
        const auto it = index.find(id);
        if (it == index.end())
            return nullptr;
        next = it->second + 1;
        return &states[it->second].State;
    }

    void Add(std::string_view id, const TState& state)
    {
        states.push_back({std::string(id), state});
        index.emplace(states.back().Id, states.size() - 1);
        next = states.size();
    }

    std::size_t Size() const { return states.size(); }

private:
    struct TEmployee
    {
        std::string Id;
        TState State;
    };
    // Looked up by string_view, without a temporary string.
    struct THash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const
        {
            return std::hash<std::string_view>()(id);
        }
    };

    std::vector<TEmployee> states;
    std::unordered_map<std::string, std::size_t, THash, std::equal_to<>> index;
    std::size_t next = 0;
};

// One row's outcome in the chosen form. Result texts are built in one reused
// buffer, each ending at an offset, so that a row allocates nothing.
class TRowWriter
{
public:
    TRowWriter(TCsvWriter& out, TOutput output, const std::vector<std::string>& header,
               std::size_t results)
        : out(out), output(output), rows(out, header, results)
    {
    }

    TOutput Output() const { return output; }

    void Header(const std::vector<std::string_view>& names)
    {
        if (output == TOutput::Csv)
            rows.CsvHeader(names);
    }

    // The result texts of a CSV row, filled by the forms and written by EndCsv.
    TFormFields& Fields()
    {
        fields.Clear();
        return fields;
    }

    void EndCsv(const TCsvRecord& rec)
    {
        for (const auto& f : rec.Fields)
            out.Field(f);
        for (std::size_t i = 0; i < fields.Size(); ++i)
            out.Field(fields[i]);
        out.Field({});
        out.EndRow();
    }

    void Result(const TCsvRecord& rec, Json result) { rows.JsonResult(rec, std::move(result)); }

    void Line(std::string_view text) { out.Line(text); }

    // A malformed row has no input columns to show.
    void Refused(const TCsvRecord& rec, bool wellFormed, const std::string& message)
    {
        switch (output) {
        case TOutput::Json:
            rows.JsonRefused(rec, wellFormed, CliJson::Error(nullptr, nullptr, nullptr, message));
            return;
        case TOutput::Text:
            out.Line("第" + std::to_string(rec.Line) + "行：" + message);
            return;
        case TOutput::Csv:
            break;
        }
        rows.CsvRefused(rec, wellFormed, message);
    }

private:
    TCsvWriter& out;
    TOutput output;
    TBatchRows rows;
    TFormFields fields;
};

[[noreturn]] void Refuse(TRefusalCode code, std::string_view text)
{
    TLawRefusal r;
    r.Code = code;
    r.Text = text;
    throw ELawRefused(std::move(r));
}

bool Foreign(const TCsvRecord& rec, const TColumns& c)
{
    const auto foreign = LawEntry::ReadFlag(Field(rec, c, CForeign), true);
    if (!foreign)
        Refuse(TRefusalCode::InvalidForeignFlag, Field(rec, c, CForeign));
    return *foreign;
}

TFen Wage(const TCsvRecord& rec, const TColumns& c, const TLawRules& rules, TRowWriter& w)
{
    const bool foreign = Foreign(rec, c);
    if (rules.CumulativeForResidents() && !foreign)
        throw ELawRefused(TRefusalCode::ResidentNeedsYear);
    const TFen income = LawEntry::Read(Field(rec, c, CIncome), TLawField::Income, false);
    const TFen golds = LawEntry::Read(Field(rec, c, CGolds), TLawField::Golds, true);
    LawEntry::CheckGolds(income, golds);
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, foreign);
    if (w.Output() == TOutput::Json) {
        w.Result(rec, LawJson::MonthlyTax(r));
        return r.Tax;
    }
    LawForms::MonthlyTaxFields(r, w.Fields());
    w.EndCsv(rec);
    return r.Tax;
}

TFen Bonus(const TCsvRecord& rec, const TColumns& c, const TLawRules& rules, TRowWriter& w)
{
    TLawBonusManager::TEntry e;
    e.Foreign = Foreign(rec, c);
    e.YearAward = LawEntry::Read(Field(rec, c, CBonus), TLawField::YearAward, false);
    if (rules.BonusNeedsMonthWage()) {
        e.Income = LawEntry::Read(Field(rec, c, CIncome), TLawField::MonthIncome, false);
        e.Golds = LawEntry::Read(Field(rec, c, CGolds), TLawField::Golds, true);
    }
    const TLawBonusInfo r = TLawBonusManager().Calculate(rules, e);
    if (w.Output() == TOutput::Json) {
        Json j = LawJson::Bonus(r);
        j["DeadZone"] = LawJson::DeadZone(r.Zone, r.ZoneGain);
        w.Result(rec, std::move(j));
        return r.Tax;
    }
    LawForms::BonusFields(r, w.Fields());
    w.EndCsv(rec);
    return r.Tax;
}

TFen Withhold(const TCsvRecord& rec, const TColumns& c, TStates& states, TRowWriter& w)
{
    using LawEntry::Read;
    const std::string_view employee = Text::Trim(Field(rec, c, CEmployee));
    if (employee.empty())
        throw ELawRefused(TRefusalCode::EmployeeBlank);
    const auto month = TMonth::Parse(Text::Trim(Field(rec, c, CMonth)));
    if (!month)
        Refuse(TRefusalCode::InvalidMonth, Field(rec, c, CMonth));
    TCumulativeWithholdingManager::TEntry e;
    e.Year = month->Year;
    e.Month = month->Month;
    e.Income = Read(Field(rec, c, CWIncome), TLawField::PayrollIncome, false);
    e.Golds = Read(Field(rec, c, CWGolds), TLawField::Golds, true);
    e.SpecialAdditional = Read(Field(rec, c, CSpecial), TLawField::SpecialAdditional, true);
    e.Other = Read(Field(rec, c, COther), TLawField::Other, true);
    e.TaxFree = Read(Field(rec, c, CTaxFree), TLawField::TaxFree, true);
    const std::string_view months = Text::Trim(Field(rec, c, CMonthsEmployed));
    if (!months.empty()) {
        if (months.size() > 2 || months.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(months)) < 1 || std::stoi(std::string(months)) > 12)
            Refuse(TRefusalCode::InvalidMonthsCount, months);
        e.MonthsEmployed = std::stoi(std::string(months));
    }
    const auto fullYear = LawEntry::ReadFlag(Field(rec, c, CFullYear), false);
    if (!fullYear)
        Refuse(TRefusalCode::InvalidFullYearFlag, Field(rec, c, CFullYear));
    e.FullYearDeduction = *fullYear;

    TCumulativeWithholdingManager::TState* found = states.Find(employee);
    TCumulativeWithholdingManager::TState fresh;
    TCumulativeWithholdingManager::TState& state = found ? *found : fresh;
    TWithholdingInfo r;
    try {
        r = TCumulativeWithholdingManager().Next(state, e);
    } catch (ELawRefused& refused) {
        refused.Refusal().Employee = employee;
        throw;
    }
    if (!found)
        states.Add(employee, fresh);

    switch (w.Output()) {
    case TOutput::Json: {
        Json j{{"Employee", std::string(employee)}};
        j.update(LawJson::Withholding(r));
        w.Result(rec, std::move(j));
        break;
    }
    case TOutput::Text:
        w.Line(LawForms::WithholdingText(employee, r));
        break;
    case TOutput::Csv:
        LawForms::WithholdingFields(r, w.Fields());
        w.EndCsv(rec);
        break;
    }
    return r.Tax;
}

} // namespace

TLawBatch::TLawBatch(TKind kind, const TLawRules& rules, TOutput output)
    : kind(kind), rules(rules), output(output)
{
}

TLawBatch::TSummary TLawBatch::Run(std::FILE* in, std::FILE* out) const
{
    try {
        TCsvReader reader(in);
        TCsvRecord rec;
        if (!reader.Next(rec))
            throw EBatchError("输入中没有表头行。");
        if (rec.Problem != TProblem::None)
            throw EBatchError("表头无法读取：" + TBatchRows::ProblemText(rec, 0));
        const std::vector<std::string> header = rec.Fields;
        const TColumns columns = FindColumns(
            header, kind == TKind::Wage ? WageColumns
                    : kind == TKind::Bonus
                        ? (rules.BonusNeedsMonthWage() ? ShortfallBonusColumns : BonusColumns)
                        : WithholdColumns);
        const auto& names = kind == TKind::Wage    ? LawForms::MonthlyTaxColumns
                            : kind == TKind::Bonus ? LawForms::BonusColumns
                                                   : LawForms::WithholdingColumns;

        TCsvWriter csv(out, reader.UsesCrLf());
        if (reader.HadByteOrderMark() && output == TOutput::Csv)
            csv.Raw(TCsvReader::ByteOrderMark);
        TRowWriter w(csv, output, header, names.size());
        w.Header(names);

        TSummary summary;
        TStates states;
        while (reader.Next(rec)) {
            ++summary.Rows;
            if (rec.Problem != TProblem::None || rec.Fields.size() != header.size()) {
                w.Refused(rec, false, TBatchRows::ProblemText(rec, header.size()));
                ++summary.Refused;
                continue;
            }
            try {
                const TFen tax = kind == TKind::Wage    ? Wage(rec, columns, rules, w)
                                 : kind == TKind::Bonus ? Bonus(rec, columns, rules, w)
                                                        : Withhold(rec, columns, states, w);
                if (!summary.TotalOverflow) {
                    try {
                        summary.TotalTax += tax;
                    } catch (const ELawRefused&) {
                        summary.TotalOverflow = true;
                    }
                }
            } catch (const ELawRefused& e) {
                w.Refused(rec, true, LawForms::RefusalText(e.Refusal()));
                ++summary.Refused;
            }
        }
        csv.Flush();
        summary.Employees = static_cast<long long>(states.Size());
        return summary;
    } catch (const std::system_error& e) {
        throw EBatchError(e.what());
    }
}

std::string TLawBatch::SummaryText(const TSummary& summary)
{
    return "共" + std::to_string(summary.Rows) + "行，其中" + std::to_string(summary.Refused) +
           "行被拒绝；税额合计" +
           (summary.TotalOverflow ? std::string("超出了可以精确计算的范围")
                                  : summary.TotalTax.Format()) +
           "。";
}
