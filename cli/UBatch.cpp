#include "UBatch.h"

#include "UBatchRows.h"
#include "UCliJson.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using CliJson::Json;
using TKind = TBatch::TKind;
using TProblem = TCsvRecord::TProblem;

constexpr std::string_view Yuan = "元";

// The input columns that the calculations read, by their names in the header.
enum TColumn
{
    Income,
    Golds,
    Foreign,
    Bonus,
    ColumnCount
};
constexpr std::array<std::string_view, ColumnCount> ColumnNames = {"income", "golds", "foreign",
                                                                   "bonus"};

// Header names and the "foreign" values match without regard to blanks around
// them or to the case of ASCII letters.
using Text::SameKey;

// The "foreign" column: blank is a resident.
std::optional<bool> ReadForeign(std::string_view text)
{
    for (std::string_view yes : {"1", "true", "是", "外籍", "外籍人士"})
        if (SameKey(text, yes))
            return true;
    for (std::string_view no : {"", "0", "false", "否", "国内", "国内人士"})
        if (SameKey(text, no))
            return false;
    return std::nullopt;
}

struct TColumns
{
    std::array<int, ColumnCount> At{-1, -1, -1, -1}; // -1: not in the header
};

// One row's outcome, written as CSV or as one JSON line.
class TRowWriter
{
public:
    TRowWriter(TCsvWriter& out, bool json, const std::vector<std::string>& header,
               std::size_t results)
        : out(out), json(json), rows(out, header, results), results(results)
    {
    }

    void Header(const std::vector<std::string_view>& names)
    {
        if (!json)
            rows.CsvHeader(names);
    }

    // The result columns as the page shows them, figures that need no quotes;
    // empty where texts ends early.
    void Texts(const TCsvRecord& rec, std::initializer_list<std::string_view> texts)
    {
        for (const auto& f : rec.Fields)
            out.Field(f);
        for (auto t : texts)
            out.PlainField(t);
        for (std::size_t i = texts.size(); i <= results; ++i)
            out.PlainField({});
        out.EndRow();
    }

    void Result(const TCsvRecord& rec, Json result) { rows.JsonResult(rec, std::move(result)); }

    // A malformed row has no input columns to show.
    void Refused(const TCsvRecord& rec, bool wellFormed, Json error, const std::string& message)
    {
        if (json)
            rows.JsonRefused(rec, wellFormed, std::move(error));
        else
            rows.CsvRefused(rec, wellFormed, message);
    }

    bool IsJson() const { return json; }
    std::size_t Columns() const { return rows.Columns(); }

private:
    TCsvWriter& out;
    bool json;
    TBatchRows rows;
    std::size_t results;
};

// A well-formed row and the person kind its foreign column gives.
struct TRow
{
    const TCsvRecord& Rec;
    const TColumns& Columns;
    bool IsForeign;

    std::string_view Field(TColumn c) const
    {
        const int at = Columns.At[c];
        return at < 0 ? std::string_view() : std::string_view(Rec.Fields[at]);
    }
};

// Computes one row, adds its tax to total and writes it; false when it is refused.
using TCompute = bool (*)(const TRow& row, TRowWriter& w, Extended& total);

// What a mode of batch reads from the header, what must be there (in the order
// a missing column is reported), the result columns it adds and its calculation.
struct TMode
{
    std::vector<TColumn> Reads;
    std::vector<TColumn> Needs;
    std::vector<std::string_view> Results;
    TCompute Compute;
};

// The texts of rate and quick deduction as the pages show them: one of eight
// values each, so they are written once.
class TLevelTexts
{
public:
    TLevelTexts()
    {
        for (int k = TaxSchedule::NoLevel; k < static_cast<int>(TaxSchedule::TaxRates.size());
             ++k) {
            rates[k + 1] = Amount::FormatRate(TaxSchedule::RateOf(k));
            deducts[k + 1] = Amount::Format(TaxSchedule::DeductOf(k)).append(Yuan);
        }
    }

    std::string_view Rate(double rate) const { return rates[TaxSchedule::LevelOfRate(rate) + 1]; }
    std::string_view Deduct(double rate) const
    {
        return deducts[TaxSchedule::LevelOfRate(rate) + 1];
    }

private:
    std::array<std::string, 8> rates, deducts;
};

const TLevelTexts& LevelTexts()
{
    static const TLevelTexts texts;
    return texts;
}

bool Wage(const TRow& row, TRowWriter& w, Extended& total)
{
    const auto entry = CheckSalaryEntry(row.Field(Income), row.Field(Golds), row.IsForeign, ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry)) {
        w.Refused(row.Rec, true, CliJson::Error(*f), f->Message);
        return false;
    }
    const auto& in = std::get<TSalaryEntry>(entry);
    const TTaxInfo r = TSalaryTaxManager().Calculate(row.IsForeign, in.Income, in.Golds);
    total = total + r.Tax;
    if (w.IsJson()) {
        w.Result(row.Rec, CliJson::TaxInfo(r, SalaryCalculateForm(r)));
        return true;
    }
    // The five result columns as SalaryCalculateForm writes them.
    const std::string taxable = Amount::Format(r.TaxableIncome).append(Yuan);
    const std::string tax = Amount::Format(r.Tax);
    const std::string afterTax = Amount::Format(r.IncomeAfterTax);
    const TLevelTexts& level = LevelTexts();
    w.Texts(row.Rec, {taxable, level.Rate(r.Rate), level.Deduct(r.Rate), tax, afterTax});
    return true;
}

bool YearAward(const TRow& row, TRowWriter& w, Extended& total)
{
    const auto entry =
        ReadYearAwardEntry(row.Field(Bonus), row.Field(Income), row.Field(Golds), ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry)) {
        w.Refused(row.Rec, true, CliJson::Error(*f), f->Message);
        return false;
    }
    const auto& in = std::get<TYearAwardEntry>(entry);
    const bool foreign = row.IsForeign;
    const TYearAwardInfo r =
        TYearAwardManager().Calculate(foreign, in.YearAward, in.Income, in.Golds);
    const auto zone = TDeadZoneManager().Find(r);
    total = total + r.Tax;
    if (w.IsJson()) {
        Json j = CliJson::YearAwardInfo(r);
        j["DeadZone"] = CliJson::DeadZone(zone, r.IncomeAfterTax);
        w.Result(row.Rec, std::move(j));
        return true;
    }
    // The page's texts as YearAwardForm writes them, without those batch leaves out.
    using Amount::Format;
    const std::string taxable = Format(r.TaxableIncome).append(Yuan);
    const std::string average = Amount::FormatFixed2(r.Average).append(Yuan);
    const std::string tax = Format(r.Tax);
    const std::string afterTax = Format(r.IncomeAfterTax);
    const TLevelTexts& level = LevelTexts();
    const std::string_view rate = level.Rate(r.Rate), deduct = level.Deduct(r.Rate);
    if (!zone) {
        w.Texts(row.Rec, {taxable, average, rate, deduct, tax, afterTax});
        return true;
    }
    w.Texts(row.Rec, {taxable, average, rate, deduct, tax, afterTax, Format(zone->From),
                      Format(zone->To), Format(zone->AfterTaxAtFrom),
                      Format(TDeadZoneManager::Gain(*zone, r.IncomeAfterTax))});
    return true;
}

const TMode& ModeOf(TKind kind)
{
    static const TMode wage{{Income, Golds, Foreign},
                            {Income},
                            {"taxable_income", "rate", "deduct", "tax", "income_after_tax"},
                            Wage};
    static const TMode bonus{{Bonus, Income, Golds, Foreign},
                             {Bonus, Income},
                             {"taxable_income", "average", "rate", "deduct", "tax",
                              "income_after_tax", "dead_zone_from", "dead_zone_to",
                              "dead_zone_after_tax", "dead_zone_gain"},
                             YearAward};
    switch (kind) {
    case TKind::Wage:
        break;
    case TKind::Bonus:
        return bonus;
    }
    return wage;
}

TColumns FindColumns(const std::vector<std::string>& header, const TMode& mode)
{
    TColumns c;
    for (int i = 0; i < static_cast<int>(header.size()); ++i) {
        for (TColumn column : mode.Reads) {
            if (!SameKey(header[i], ColumnNames[column]))
                continue;
            if (c.At[column] >= 0)
                throw TBatch::EBatchError(
                    std::string("表头中“").append(ColumnNames[column]).append("”一栏出现了两次。"));
            c.At[column] = i;
        }
    }
    for (TColumn column : mode.Needs)
        if (c.At[column] < 0)
            throw TBatch::EBatchError(
                std::string("表头中缺少“").append(ColumnNames[column]).append("”一栏。"));
    return c;
}

// One record: computed, refused by the page, or malformed. False unless computed.
bool WriteRow(const TMode& mode, const TCsvRecord& rec, const TColumns& columns, TRowWriter& w,
              Extended& total)
{
    if (rec.Problem != TProblem::None) {
        const std::string message = TBatchRows::ProblemText(rec, w.Columns());
        w.Refused(rec, false, CliJson::Error(nullptr, nullptr, nullptr, message), message);
        return false;
    }
    const TRow row{rec, columns, false};
    const auto foreign = ReadForeign(row.Field(Foreign));
    if (!foreign) {
        const std::string message = "外籍一栏的“" + std::string(row.Field(Foreign)) +
                                    "”无效，应为1/0、true/false、是/否或外籍/国内。";
        w.Refused(rec, true, CliJson::Error(nullptr, "RBtnForeign", nullptr, message), message);
        return false;
    }
    try {
        return mode.Compute(TRow{rec, columns, *foreign}, w, total);
    } catch (const EAmountOverflow& e) {
        w.Refused(rec, true, CliJson::Error(nullptr, nullptr, nullptr, e.what()), e.what());
        return false;
    }
}

std::string Reason(const std::system_error& e)
{
    return e.code().message();
}

} // namespace

TBatch::TBatch(TKind kind, bool json) : kind(kind), json(json) {}

TBatch::TSummary TBatch::Run(std::FILE* in, std::FILE* out) const
{
    const TMode& mode = ModeOf(kind);
    TCsvReader reader(in);
    TCsvRecord rec;
    try {
        if (!reader.Next(rec))
            throw EBatchError("输入中没有表头行。");
    } catch (const std::system_error& e) {
        throw EBatchError("无法读取输入：" + Reason(e));
    }
    if (rec.Problem != TProblem::None)
        throw EBatchError("表头无法读取：" + TBatchRows::ProblemText(rec, 0));
    const std::vector<std::string> header = rec.Fields;
    const TColumns columns = FindColumns(header, mode);
    reader.ExpectFields(header.size());

    try {
        TCsvWriter csv(out, reader.UsesCrLf());
        if (reader.HadByteOrderMark() && !json)
            csv.Raw(TCsvReader::ByteOrderMark);
        TRowWriter w(csv, json, header, mode.Results.size());
        w.Header(mode.Results);

        TSummary summary;
        Extended total(0);
        for (;;) {
            try {
                if (!reader.Next(rec))
                    break;
            } catch (const std::system_error& e) {
                summary.ReadError = Reason(e);
                summary.StoppedAt = reader.StoppedAt();
                break;
            }
            ++summary.Rows;
            if (rec.Problem == TProblem::None && rec.LastLine > rec.Line)
                ++summary.MultiLine;
            if (!WriteRow(mode, rec, columns, w, total))
                ++summary.Refused;
        }
        csv.Flush();
        try {
            summary.TotalTax = total.ToDouble();
        } catch (const EAmountOverflow&) {
            summary.TotalTax = std::numeric_limits<double>::infinity();
        }
        return summary;
    } catch (const std::system_error& e) {
        throw EBatchError("无法写出结果：" + Reason(e));
    }
}

int TBatch::TSummary::ExitStatus() const
{
    if (!ReadError.empty())
        return 2;
    return Refused > 0 || std::isinf(TotalTax) ? 1 : 0;
}

std::string TBatch::SummaryText(const TSummary& summary)
{
    std::string text = "共" + std::to_string(summary.Rows) + "行，其中" +
                       std::to_string(summary.Refused) + "行被拒绝；";
    if (summary.MultiLine > 0)
        text += std::to_string(summary.MultiLine) + "行跨越多行（引号内含换行）；";
    if (std::isinf(summary.TotalTax))
        text += "税额合计超出了数值范围（浮点溢出），无法给出。";
    else
        text += "税额合计" + Amount::Format(summary.TotalTax) + "。";
    if (!summary.ReadError.empty())
        text += "读到第" + std::to_string(summary.StoppedAt) + "行时无法读取输入：" +
                summary.ReadError + "，读取中止。";
    return text;
}
