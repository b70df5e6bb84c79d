#include "ULawBatch.h"

#include "UBatchRows.h"
#include "UCliJson.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"
#include "ULawEntry.h"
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
// The month's wage matters only under the transition's shortfall rule.
const TColumnList BonusColumns = {{"income", "golds", "foreign", "bonus"}, {CBonus}};
const TColumnList TransitionBonusColumns = {{"income", "golds", "foreign", "bonus"},
                                            {CBonus, CIncome}};
const TColumnList WithholdColumns = {{"employee", "month", "income", "golds", "special_additional",
                                      "other", "tax_free", "months_employed", "full_year"},
                                     {CEmployee, CMonth, CWIncome}};

const std::vector<std::string_view> WageResults = {"taxable_income", "rate", "deduct", "tax",
                                                   "income_after_tax"};
const std::vector<std::string_view> BonusResults = {
    "taxable_income", "average",      "rate",
    "deduct",         "tax",          "income_after_tax",
    "dead_zone_from", "dead_zone_to", "dead_zone_after_tax",
    "dead_zone_gain"};
const std::vector<std::string_view> WithholdResults = {"months_counted",
                                                       "cum_income",
                                                       "cum_tax_free",
                                                       "cum_basic_deduction",
                                                       "cum_golds",
                                                       "cum_special_additional",
                                                       "cum_other",
                                                       "cum_taxable_income",
                                                       "rate",
                                                       "deduct",
                                                       "cum_tax",
                                                       "withheld_before",
                                                       "tax",
                                                       "income_after_tax"};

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

    // Collecting the result texts of a CSV row.
    void Begin()
    {
        buffer.clear();
        ends.clear();
    }
    void Money(TFen amount, std::string_view unit = {})
    {
        amount.AppendTo(buffer);
        buffer.append(unit);
        ends.push_back(buffer.size());
    }
    void Text(std::string_view text)
    {
        buffer.append(text);
        ends.push_back(buffer.size());
    }
    void Number(long long n)
    {
        buffer.append(std::to_string(n));
        ends.push_back(buffer.size());
    }
    void Rate(int percent)
    {
        buffer.append(std::to_string(percent)).append("%");
        ends.push_back(buffer.size());
    }
    void Blank() { ends.push_back(buffer.size()); }

    void EndCsv(const TCsvRecord& rec)
    {
        for (const auto& f : rec.Fields)
            out.Field(f);
        std::size_t start = 0;
        for (std::size_t end : ends) {
            out.Field(std::string_view(buffer).substr(start, end - start));
            start = end;
        }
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
    std::string buffer;
    std::vector<std::size_t> ends;
};

TFen Wage(const TCsvRecord& rec, const TColumns& c, TLaw::TId law, TRowWriter& w)
{
    const auto foreign = LawEntry::ReadFlag(Field(rec, c, CForeign), true);
    if (!foreign)
        throw ELawRefused("外籍一栏的“" + std::string(Field(rec, c, CForeign)) +
                          "”无效，应为1/0、true/false、是/否或外籍/国内。");
    const bool nonResident = law == TLaw::TId::Y2019 && *foreign;
    if (law == TLaw::TId::Y2019 && !nonResident)
        throw ELawRefused("居民个人的工资薪金2019年起按累计预扣法预扣，请用 batch withhold 计算。");
    const TFen income = LawEntry::Read(Field(rec, c, CIncome), LawEntry::IncomeName, false);
    const TFen golds = LawEntry::Read(Field(rec, c, CGolds), LawEntry::GoldsName, true);
    LawEntry::CheckGolds(income, golds);
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(income, golds, !nonResident);
    if (w.Output() == TOutput::Json) {
        w.Result(rec, LawJson::MonthlyTax(r));
        return r.Tax;
    }
    w.Begin();
    w.Money(r.TaxableIncome < TFen() ? TFen() : r.TaxableIncome, "元");
    w.Rate(r.Percent);
    w.Money(r.Deduct, "元");
    w.Money(r.Tax);
    w.Money(r.IncomeAfterTax);
    w.EndCsv(rec);
    return r.Tax;
}

TFen Bonus(const TCsvRecord& rec, const TColumns& c, TLaw::TId law, bool separate, TRowWriter& w)
{
    const auto foreign = LawEntry::ReadFlag(Field(rec, c, CForeign), true);
    if (!foreign)
        throw ELawRefused("外籍一栏的“" + std::string(Field(rec, c, CForeign)) +
                          "”无效，应为1/0、true/false、是/否或外籍/国内。");
    const TFen bonus = LawEntry::Read(Field(rec, c, CBonus), LawEntry::BonusName, false);
    const TLawBonusManager m;
    TLawBonusInfo r;
    std::optional<TLawDeadZoneInfo> zone;
    if (law == TLaw::TId::Y2018Oct) {
        const TFen income =
            LawEntry::Read(Field(rec, c, CIncome), LawEntry::MonthIncomeName, false);
        const TFen golds = LawEntry::Read(Field(rec, c, CGolds), LawEntry::GoldsName, true);
        r = m.CalculateTransition(bonus, income, golds);
        zone = m.Find(bonus, r.Shortfall);
    } else {
        if (*foreign)
            throw ELawRefused("非居民个人取得的数月奖金另有计税办法，本程序不计算。");
        if (!separate)
            throw ELawRefused("2028年起全年一次性奖金并入当年综合所得计税，不再单独计税。");
        r = m.CalculateSeparate(bonus);
        zone = m.Find(bonus, TFen());
    }
    if (w.Output() == TOutput::Json) {
        Json j = LawJson::Bonus(r);
        j["DeadZone"] = LawJson::DeadZone(zone, r.IncomeAfterTax);
        w.Result(rec, std::move(j));
        return r.Tax;
    }
    w.Begin();
    w.Money(r.TaxableIncome < TFen() ? TFen() : r.TaxableIncome, "元");
    w.Text(TFen::FromFen(TFen::RoundDiv(r.TaxableIncome.Fen(), 12)).Format2() + "元");
    w.Rate(r.Percent);
    w.Money(r.Deduct, "元");
    w.Money(r.Tax);
    w.Money(r.IncomeAfterTax);
    if (zone) {
        w.Money(zone->From);
        w.Money(zone->To);
        w.Money(zone->AfterTaxAtFrom);
        w.Money(zone->AfterTaxAtFrom - r.IncomeAfterTax);
    } else {
        for (int i = 0; i < 4; ++i)
            w.Blank();
    }
    w.EndCsv(rec);
    return r.Tax;
}

void AppendMoney(std::string& s, std::string_view caption, TFen amount)
{
    s.append(caption);
    amount.AppendTo(s);
    s.append("元，");
}

std::string WithholdText(std::string_view employee, const TWithholdingInfo& r)
{
    std::string s(employee);
    s.append(" ").append(TLaw::MonthText({r.Year, r.Month})).append("：");
    s.append("任职月份").append(std::to_string(r.MonthsEmployed)).append("个，");
    AppendMoney(s, "累计收入", r.CumIncome);
    AppendMoney(s, "累计免税收入", r.CumTaxFree);
    AppendMoney(s, "累计减除费用", r.CumBasicDeduction);
    AppendMoney(s, "累计专项扣除", r.CumGolds);
    AppendMoney(s, "累计专项附加扣除", r.CumSpecialAdditional);
    AppendMoney(s, "累计其他扣除", r.CumOther);
    AppendMoney(s, "累计应纳税所得额", r.CumTaxableIncome < TFen() ? TFen() : r.CumTaxableIncome);
    s.append("税率").append(std::to_string(r.Percent)).append("%，");
    AppendMoney(s, "速算扣除数", r.Deduct);
    AppendMoney(s, "累计应纳税额", r.CumTax);
    AppendMoney(s, "已预扣预缴", r.WithheldBefore);
    AppendMoney(s, "本月预扣预缴税额", r.Tax);
    s.append("税后收入");
    r.IncomeAfterTax.AppendTo(s);
    s.append("元");
    return s;
}

TFen Withhold(const TCsvRecord& rec, const TColumns& c, TStates& states, TRowWriter& w)
{
    using LawEntry::Read;
    const std::string_view employee = Text::Trim(Field(rec, c, CEmployee));
    if (employee.empty())
        throw ELawRefused("员工一栏为空。");
    const auto month = TLaw::ParseMonth(Text::Trim(Field(rec, c, CMonth)));
    if (!month)
        throw ELawRefused("月份“" + std::string(Field(rec, c, CMonth)) +
                          "”无效，应写作YYYY-MM（如2019-01）。");
    TCumulativeWithholdingManager::TEntry e;
    e.Year = month->Year;
    e.Month = month->Month;
    e.Income = Read(Field(rec, c, CWIncome), "收入金额", false);
    e.Golds = Read(Field(rec, c, CWGolds), LawEntry::GoldsName, true);
    e.SpecialAdditional = Read(Field(rec, c, CSpecial), "专项附加扣除", true);
    e.Other = Read(Field(rec, c, COther), "其他扣除", true);
    e.TaxFree = Read(Field(rec, c, CTaxFree), "免税收入", true);
    const std::string_view months = Text::Trim(Field(rec, c, CMonthsEmployed));
    if (!months.empty()) {
        if (months.size() > 2 || months.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(months)) < 1 || std::stoi(std::string(months)) > 12)
            throw ELawRefused("任职月份数“" + std::string(months) + "”无效，应为1到12。");
        e.MonthsEmployed = std::stoi(std::string(months));
    }
    const auto fullYear = LawEntry::ReadFlag(Field(rec, c, CFullYear), false);
    if (!fullYear)
        throw ELawRefused("full_year一栏的“" + std::string(Field(rec, c, CFullYear)) +
                          "”无效，应为1/0、true/false或是/否。");
    e.FullYearDeduction = *fullYear;

    TCumulativeWithholdingManager::TState* found = states.Find(employee);
    TCumulativeWithholdingManager::TState fresh;
    TCumulativeWithholdingManager::TState& state = found ? *found : fresh;
    TWithholdingInfo r;
    try {
        r = TCumulativeWithholdingManager().Next(state, e);
    } catch (const ELawRefused& refused) {
        throw ELawRefused("员工" + std::string(employee) + "：" + refused.what());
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
        w.Line(WithholdText(employee, r));
        break;
    case TOutput::Csv:
        w.Begin();
        w.Number(r.MonthsEmployed);
        for (TFen f : {r.CumIncome, r.CumTaxFree, r.CumBasicDeduction, r.CumGolds,
                       r.CumSpecialAdditional, r.CumOther, r.CumTaxableIncome})
            w.Money(f);
        w.Rate(r.Percent);
        for (TFen f : {r.Deduct, r.CumTax, r.WithheldBefore, r.Tax, r.IncomeAfterTax})
            w.Money(f);
        w.EndCsv(rec);
        break;
    }
    return r.Tax;
}

} // namespace

TLawBatch::TLawBatch(TKind kind, TLaw::TId law, bool separateBonus, TOutput output)
    : kind(kind), law(law), separateBonus(separateBonus), output(output)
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
                        ? (law == TLaw::TId::Y2018Oct ? TransitionBonusColumns : BonusColumns)
                        : WithholdColumns);
        const auto& names = kind == TKind::Wage    ? WageResults
                            : kind == TKind::Bonus ? BonusResults
                                                   : WithholdResults;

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
                const TFen tax = kind == TKind::Wage    ? Wage(rec, columns, law, w)
                                 : kind == TKind::Bonus ? Bonus(rec, columns, law, separateBonus, w)
                                                        : Withhold(rec, columns, states, w);
                if (!summary.TotalOverflow) {
                    try {
                        summary.TotalTax += tax;
                    } catch (const ELawOverflow&) {
                        summary.TotalOverflow = true;
                    }
                }
            } catch (const ELawRefused& e) {
                w.Refused(rec, true, e.what());
                ++summary.Refused;
            } catch (const ELawOverflow& e) {
                w.Refused(rec, true, e.what());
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
