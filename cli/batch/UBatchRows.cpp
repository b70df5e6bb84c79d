#include "UBatchRows.h"

#include <set>

TBatchRows::TBatchRows(const std::vector<std::string>& header, std::size_t results)
    : header(header), results(results)
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string key = header[i];
        if (!seen.insert(key).second)
            key.append("#").append(std::to_string(i + 1));
        jsonKeys.push_back(std::move(key));
    }
}

void TBatchRows::CsvHeader(TTableWriter& out, const std::vector<std::string_view>& names)
{
    using TCell = TTableWriter::TCell;
    for (const auto& h : header)
        out.Cell(h, TCell::Text);
    for (auto n : names)
        out.Cell(n, TCell::Text);
    out.Cell("error", TCell::Text);
    out.EndRow();
}

void TBatchRows::JsonResult(TCsvWriter& out, const TCsvRecord& rec, Json result)
{
    out.Line(CliJson::Dump(
        Json{{"line", rec.Line}, {"input", Input(rec)}, {"result", std::move(result)}}));
}

void TBatchRows::JsonRefused(TCsvWriter& out, const TCsvRecord& rec, bool wellFormed, Json error)
{
    out.Line(CliJson::Dump(Json{{"line", rec.Line},
                                {"input", wellFormed ? Input(rec) : Json(nullptr)},
                                {"error", std::move(error)}}));
}

void TBatchRows::CsvRefused(TTableWriter& out, const TCsvRecord& rec, bool wellFormed,
                            std::string_view message)
{
    using TCell = TTableWriter::TCell;
    for (std::size_t i = 0; i < jsonKeys.size(); ++i)
        out.Cell(wellFormed ? std::string_view(rec.Fields[i]) : std::string_view(), TCell::Input);
    for (std::size_t i = 0; i < results; ++i)
        out.Cell("", TCell::Result);
    out.Cell(message, TCell::Text);
    out.EndRow();
}

std::string TBatchRows::ProblemText(const TCsvRecord& rec, std::size_t columns)
{
    const std::string line = "第" + std::to_string(rec.Line) + "行";
    switch (rec.Problem) {
    case TCsvRecord::TProblem::BrokenQuoting:
        return line + "的引号不配对，无法读取。";
    case TCsvRecord::TProblem::TooLong:
        return line + "超过" + std::to_string(TCsvReader::MaxRecordBytes) + "字节，无法读取。";
    case TCsvRecord::TProblem::FieldCount:
    case TCsvRecord::TProblem::None:
        break;
    }
    return line + "有" + std::to_string(rec.Fields.size()) + "个字段，与表头的" +
           std::to_string(columns) + "栏不符。";
}

TBatchRows::Json TBatchRows::Input(const TCsvRecord& rec) const
{
    Json input = Json::object();
    for (std::size_t i = 0; i < rec.Fields.size(); ++i)
        input[jsonKeys[i]] = rec.Fields[i];
    return input;
}
