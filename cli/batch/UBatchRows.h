#pragma once

#include "UCliJson.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"
#include "UTableWriter.h"

#include <string>
#include <string_view>
#include <vector>

// What both batches write of a row besides its results: the input columns, as
// CSV fields or as the "input" object of a JSON line keyed by the header's
// names, and a refused row with its message, so that no row is lost.
class TBatchRows
{
public:
    using Json = CliJson::Json;

    // header: the file's header row; results: the number of result columns.
    TBatchRows(const std::vector<std::string>& header, std::size_t results);

    // The header's names, the result names, then the error column.
    void CsvHeader(TTableWriter& out, const std::vector<std::string_view>& names);
    void JsonResult(TCsvWriter& out, const TCsvRecord& rec, Json result);
    // A malformed row has no input columns to show.
    void JsonRefused(TCsvWriter& out, const TCsvRecord& rec, bool wellFormed, Json error);
    void CsvRefused(TTableWriter& out, const TCsvRecord& rec, bool wellFormed,
                    std::string_view message);

    std::size_t Columns() const { return jsonKeys.size(); }

    // Why a record could not be read as a row of columns fields.
    static std::string ProblemText(const TCsvRecord& rec, std::size_t columns);

private:
    Json Input(const TCsvRecord& rec) const;

    std::vector<std::string> header;
    std::vector<std::string> jsonKeys; // the header's names, a repeated one made unique
    std::size_t results;
};
