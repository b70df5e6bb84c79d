#include "UBatchDriver.h"

#include "UBatchRows.h"
#include "UColumnMap.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"
#include "UText.h"
#include "UTextEncoding.h"
#ifdef LEVORA_XLSX
#include "UXlsxReader.h"
#endif

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

using TProblem = TCsvRecord::TProblem;

std::string Reason(const std::system_error& e)
{
    return e.code().message();
}

// One row's outcome in the chosen form: CSV (or a workbook's sheet) into
// table, JSON and text as lines.
class TRowWriter
{
public:
    TRowWriter(TTableWriter& table, TCsvWriter* lines, TBatchOutput output,
               const std::vector<std::string>& header, std::size_t results, TTextEncoding encoding)
        : table(table), lines(lines), output(output), rows(header, results), encoding(encoding)
    {
    }

    void Header(const std::vector<std::string_view>& results)
    {
        if (output == TBatchOutput::Csv)
            rows.CsvHeader(table, results);
    }

    void Computed(const TCsvRecord& rec, TBatchResult& result)
    {
        switch (output) {
        case TBatchOutput::Json:
            rows.JsonResult(*lines, rec, std::move(result.Object));
            return;
        case TBatchOutput::Text:
            lines->Line(result.Line);
            return;
        case TBatchOutput::Csv:
            break;
        }
        using TCell = TTableWriter::TCell;
        for (const auto& f : rec.Fields)
            table.Cell(f, TCell::Input);
        for (std::size_t i = 0; i < result.Fields.Size(); ++i)
            table.Cell(Encoded(result.Fields[i]), TCell::Result);
        table.Cell({}, TCell::Text);
        table.EndRow();
    }

    // A malformed row has no input columns to show.
    void Refused(const TCsvRecord& rec, bool wellFormed, const std::string& message,
                 CliJson::Json error)
    {
        switch (output) {
        case TBatchOutput::Json:
            rows.JsonRefused(*lines, rec, wellFormed, std::move(error));
            return;
        case TBatchOutput::Text:
            lines->Line("第" + std::to_string(rec.Line) + "行：" + message);
            return;
        case TBatchOutput::Csv:
            break;
        }
        rows.CsvRefused(table, rec, wellFormed, Encoded(message));
    }

private:
    // A text of ours in the CSV file's encoding.
    std::string_view Encoded(std::string_view text)
    {
        if (encoding == TTextEncoding::Utf8 || TextEncoding::IsAscii(text))
            return text;
        if (!TextEncoding::Utf8ToGb18030(text, scratch))
            return text;
        return scratch;
    }

    TTableWriter& table;
    TCsvWriter* lines;
    TBatchOutput output;
    TBatchRows rows;
    TTextEncoding encoding;
    std::string scratch;
};

CliJson::Json PlainError(const std::string& message)
{
    return CliJson::Error(nullptr, nullptr, nullptr, message);
}

// Computes one record into w; false when it is refused.
bool WriteRow(TBatchKind& kind, const TCsvRecord& rec, TColumnMap& map,
              std::vector<std::string_view>& values, TBatchResult& result, TRowWriter& w,
              std::size_t columns)
{
    if (rec.Problem != TProblem::None) {
        const std::string message = TBatchRows::ProblemText(rec, columns);
        w.Refused(rec, false, message, PlainError(message));
        return false;
    }
    if (std::string message = map.Read(rec.Fields, values); !message.empty()) {
        w.Refused(rec, true, message, PlainError(message));
        return false;
    }
    const TBatchRow row{rec, values};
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

// What is not valid UTF-8 is GB18030. A file is read through once to tell; of
// a stream, which cannot be read twice, the first MiB tells.
TTextEncoding Detect(std::FILE* in, TCsvReader& reader)
{
    constexpr std::size_t Sample = std::size_t{1} << 20;
    const std::string_view start = reader.Peek(Sample);
    if (start.starts_with(TCsvReader::ByteOrderMark))
        return TTextEncoding::Utf8;
    if (start.size() == Sample && std::ftell(in) >= 0)
        return TextEncoding::RestIsUtf8(in, start) ? TTextEncoding::Utf8 : TTextEncoding::Gb18030;
    const std::size_t valid = TextEncoding::Utf8Prefix(start);
    const bool cut = start.size() == Sample && start.size() - valid < 4;
    return valid == start.size() || cut ? TTextEncoding::Utf8 : TTextEncoding::Gb18030;
}

// JSON is UTF-8 whatever the file's encoding; a field in none stays as it is.
void ToUtf8(std::vector<std::string>& fields, std::string& scratch)
{
    for (auto& f : fields)
        if (!TextEncoding::IsAscii(f) && TextEncoding::Gb18030ToUtf8(f, scratch))
            f.swap(scratch);
}

} // namespace

TBatchDriver::TSummary TBatchDriver::Run(std::FILE* in, std::FILE* out) const
{
    return Csv(in, out, nullptr);
}

TBatchDriver::TSummary TBatchDriver::Run(std::FILE* in, TTableWriter& book) const
{
    return Csv(in, nullptr, &book);
}

TBatchDriver::TSummary TBatchDriver::Csv(std::FILE* in, std::FILE* out, TTableWriter* book) const
{
    TCsvReader reader(in);
    TTextEncoding encoding = TTextEncoding::Utf8;
    try {
        encoding = this->encoding ? *this->encoding : Detect(in, reader);
    } catch (const std::system_error& e) {
        throw EBatchError("无法读取输入：" + Reason(e));
    }
    return Records(reader, &reader, encoding, out, book);
}

#ifdef LEVORA_XLSX
TBatchDriver::TSummary TBatchDriver::RunWorkbook(std::FILE* in, const std::string& sheet,
                                                 std::FILE* out) const
{
    return Workbook(in, sheet, out, nullptr);
}

TBatchDriver::TSummary TBatchDriver::RunWorkbook(std::FILE* in, const std::string& sheet,
                                                 TTableWriter& book) const
{
    return Workbook(in, sheet, nullptr, &book);
}

TBatchDriver::TSummary TBatchDriver::Workbook(std::FILE* in, const std::string& sheet,
                                              std::FILE* out, TTableWriter* book) const
{
    try {
        TXlsxReader reader(in, sheet);
        return Records(reader, nullptr, TTextEncoding::Utf8, out, book);
    } catch (const TRecordReader::EMalformed& e) {
        throw EBatchError(std::string(e.what()) + "。");
    }
}
#endif

TBatchDriver::TSummary TBatchDriver::Records(TRecordReader& reader, const TCsvReader* csvIn,
                                             TTextEncoding encoding, std::FILE* out,
                                             TTableWriter* book) const
{
    TCsvRecord rec;
    try {
        if (!reader.Header(rec))
            throw EBatchError("输入中没有表头行。");
    } catch (const std::system_error& e) {
        throw EBatchError("无法读取输入：" + Reason(e));
    }
    if (rec.Problem != TProblem::None)
        throw EBatchError("表头无法读取：" + TBatchRows::ProblemText(rec, 0));
    if (book && output != TBatchOutput::Csv)
        throw std::logic_error("a workbook holds the CSV columns only");
    // JSON and workbooks get every field as UTF-8; CSV keeps the fields' bytes
    // and reads the kind's.
    const bool convertRows =
        encoding == TTextEncoding::Gb18030 && (output == TBatchOutput::Json || book);
    std::string scratch;
    if (convertRows)
        ToUtf8(rec.Fields, scratch);
    const std::vector<std::string> header = rec.Fields;
    TColumnMap map(header, kind.Inputs(), convertRows ? TTextEncoding::Utf8 : encoding);
    std::vector<std::string_view> values;

    try {
        std::optional<TCsvWriter> csv;
        if (!book) {
            csv.emplace(out, csvIn && csvIn->UsesCrLf());
            if (csvIn && csvIn->HadByteOrderMark() && output == TBatchOutput::Csv)
                csv->Raw(TCsvReader::ByteOrderMark);
        }
        TRowWriter w(book ? *book : *csv, csv ? &*csv : nullptr, output, header,
                     kind.Results().size(),
                     output == TBatchOutput::Csv && !convertRows ? encoding : TTextEncoding::Utf8);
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
            } catch (const TRecordReader::EMalformed& e) {
                summary.ReadError = e.what();
                summary.StoppedAt = reader.StoppedAt();
                break;
            }
            ++summary.Rows;
            if (rec.Problem == TProblem::None && rec.LastLine > rec.Line)
                ++summary.MultiLine;
            if (convertRows)
                ToUtf8(rec.Fields, scratch);
            if (!WriteRow(kind, rec, map, values, result, w, header.size()))
                ++summary.Refused;
        }
        if (csv)
            csv->Flush();
        summary.Total = kind.TotalText();
        summary.TotalFigure = kind.TotalFigure();
        return summary;
    } catch (const std::system_error& e) {
        throw EBatchError("无法写出结果：" + Reason(e));
    } catch (const TTableWriter::ECannotHold& e) {
        throw EBatchError(std::string("无法写出结果：") + e.what());
    }
}

int TBatchDriver::TSummary::ExitStatus() const
{
    if (!ReadError.empty())
        return 2;
    return Refused > 0 || TotalOverflow() ? 1 : 0;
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
