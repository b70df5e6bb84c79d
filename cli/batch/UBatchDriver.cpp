#include "UBatchDriver.h"

#include "UBatchRows.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"
#include "UText.h"

#include <cstdio>
#include <system_error>

namespace {

using TProblem = TCsvRecord::TProblem;

std::string Reason(const std::system_error& e)
{
    return e.code().message();
}

// A control byte is no blank: a field holding one is not read as a figure.
// Tabs pass, as spreadsheets write them.
int ControlByte(std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            return b;
    }
    return -1;
}

std::string ByteName(int b)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("0x") + Hex[b >> 4] + Hex[b & 15];
}

std::vector<int> FindColumns(const std::vector<std::string>& header,
                             const TBatchKind::TColumns& wanted)
{
    std::vector<int> at(wanted.Names.size(), -1);
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (const int b = ControlByte(header[i]); b >= 0)
            throw TBatchDriver::EBatchError("表头第" + std::to_string(i + 1) + "栏含有控制字符（" +
                                            ByteName(b) + "），无法使用。");
        for (std::size_t k = 0; k < wanted.Names.size(); ++k) {
            if (!Text::SameKey(header[i], wanted.Names[k]))
                continue;
            if (at[k] >= 0)
                throw TBatchDriver::EBatchError(
                    std::string("表头中“").append(wanted.Names[k]).append("”一栏出现了两次。"));
            at[k] = static_cast<int>(i);
        }
    }
    for (std::size_t k : wanted.Required)
        if (at[k] < 0)
            throw TBatchDriver::EBatchError(
                std::string("表头中缺少“").append(wanted.Names[k]).append("”一栏。"));
    return at;
}

// One row's outcome in the chosen form.
class TRowWriter
{
public:
    TRowWriter(TCsvWriter& out, TBatchOutput output, const std::vector<std::string>& header,
               std::size_t results)
        : out(out), output(output), rows(out, header, results)
    {
    }

    void Header(const std::vector<std::string_view>& results)
    {
        if (output == TBatchOutput::Csv)
            rows.CsvHeader(results);
    }

    void Computed(const TCsvRecord& rec, TBatchResult& result)
    {
        switch (output) {
        case TBatchOutput::Json:
            rows.JsonResult(rec, std::move(result.Object));
            return;
        case TBatchOutput::Text:
            out.Line(result.Line);
            return;
        case TBatchOutput::Csv:
            break;
        }
        for (const auto& f : rec.Fields)
            out.Field(f);
        for (std::size_t i = 0; i < result.Fields.Size(); ++i)
            out.Field(result.Fields[i]);
        out.Field({});
        out.EndRow();
    }

    // A malformed row has no input columns to show.
    void Refused(const TCsvRecord& rec, bool wellFormed, const std::string& message,
                 CliJson::Json error)
    {
        switch (output) {
        case TBatchOutput::Json:
            rows.JsonRefused(rec, wellFormed, std::move(error));
            return;
        case TBatchOutput::Text:
            out.Line("第" + std::to_string(rec.Line) + "行：" + message);
            return;
        case TBatchOutput::Csv:
            break;
        }
        rows.CsvRefused(rec, wellFormed, message);
    }

private:
    TCsvWriter& out;
    TBatchOutput output;
    TBatchRows rows;
};

CliJson::Json PlainError(const std::string& message)
{
    return CliJson::Error(nullptr, nullptr, nullptr, message);
}

// Computes one record into w; false when it is refused.
bool WriteRow(TBatchKind& kind, const TCsvRecord& rec, const std::vector<int>& at,
              TBatchResult& result, TRowWriter& w, std::size_t columns)
{
    if (rec.Problem != TProblem::None) {
        const std::string message = TBatchRows::ProblemText(rec, columns);
        w.Refused(rec, false, message, PlainError(message));
        return false;
    }
    const TBatchRow row{rec, at};
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (const int b = ControlByte(row.Field(k)); b >= 0) {
            const std::string message = std::string("“").append(kind.Inputs().Names[k]) +
                                        "”一栏含有控制字符（" + ByteName(b) + "），无法读取。";
            w.Refused(rec, true, message, PlainError(message));
            return false;
        }
    }
    try {
        result.Fields.Clear();
        kind.Compute(row, result);
    } catch (const ERowRefused& e) {
        w.Refused(rec, true, e.what(), e.Error);
        return false;
    }
    w.Computed(rec, result);
    return true;
}

} // namespace

TBatchDriver::TSummary TBatchDriver::Run(std::FILE* in, std::FILE* out) const
{
    TCsvReader reader(in);
    TCsvRecord rec;
    try {
        if (!reader.Header(rec))
            throw EBatchError("输入中没有表头行。");
    } catch (const std::system_error& e) {
        throw EBatchError("无法读取输入：" + Reason(e));
    }
    if (rec.Problem != TProblem::None)
        throw EBatchError("表头无法读取：" + TBatchRows::ProblemText(rec, 0));
    const std::vector<std::string> header = rec.Fields;
    const std::vector<int> at = FindColumns(header, kind.Inputs());

    try {
        TCsvWriter csv(out, reader.UsesCrLf());
        if (reader.HadByteOrderMark() && output == TBatchOutput::Csv)
            csv.Raw(TCsvReader::ByteOrderMark);
        TRowWriter w(csv, output, header, kind.Results().size());
        w.Header(kind.Results());

        TSummary summary;
        TBatchResult result;
        result.Output = output;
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
            if (!WriteRow(kind, rec, at, result, w, header.size()))
                ++summary.Refused;
        }
        csv.Flush();
        summary.Total = kind.TotalText();
        summary.TotalOverflow = kind.TotalOverflow();
        return summary;
    } catch (const std::system_error& e) {
        throw EBatchError("无法写出结果：" + Reason(e));
    }
}

int TBatchDriver::TSummary::ExitStatus() const
{
    if (!ReadError.empty())
        return 2;
    return Refused > 0 || TotalOverflow ? 1 : 0;
}

std::string TBatchDriver::SummaryText(const TSummary& summary)
{
    std::string text = "共" + std::to_string(summary.Rows) + "行，其中" +
                       std::to_string(summary.Refused) + "行被拒绝；";
    if (summary.MultiLine > 0)
        text += std::to_string(summary.MultiLine) + "行跨越多行（引号内含换行）；";
    text += summary.Total + "。";
    if (!summary.ReadError.empty())
        text += "读到第" + std::to_string(summary.StoppedAt) + "行时无法读取输入：" +
                summary.ReadError + "，读取中止。";
    return text;
}
