#include "UBatchRows.h"

#include <set>

TBatchRows::TBatchRows(TCsvWriter& out, const std::vector<std::string>& header, std::size_t results)
    : out(out), header(header), results(results)
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string key = header[i];
        if (!seen.insert(key).second)
            key.append("#").append(std::to_string(i + 1));
        jsonKeys.push_back(std::move(key));
    }
}

void TBatchRows::CsvHeader(const std::vector<std::string_view>& names)
{
    for (const auto& h : header)
        out.Field(h);
    for (auto n : names)
        out.Field(n);
    out.Field("error");
    out.EndRow();
}

void TBatchRows::JsonResult(const TCsvRecord& rec, Json result)
{
    out.Line(CliJson::Dump(
        Json{{"line", rec.Line}, {"input", Input(rec)}, {"result", std::move(result)}}));
}

void TBatchRows::JsonRefused(const TCsvRecord& rec, bool wellFormed, Json error)
{
    out.Line(CliJson::Dump(Json{{"line", rec.Line},
                                {"input", wellFormed ? Input(rec) : Json(nullptr)},
                                {"error", std::move(error)}}));
}

void TBatchRows::CsvRefused(const TCsvRecord& rec, bool wellFormed, std::string_view message)
{
    for (std::size_t i = 0; i < jsonKeys.size(); ++i)
        out.Field(wellFormed ? std::string_view(rec.Fields[i]) : std::string_view());
    for (std::size_t i = 0; i < results; ++i)
        out.Field("");
    out.Field(message);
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
