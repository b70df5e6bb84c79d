#pragma once

#include "UCliJson.h"
#include "UCsvRecord.h"
#include "UFormFields.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a payroll run writes: CSV, one JSON object a line, or one line of
// plain Chinese a row.
enum class TBatchOutput
{
    Csv,
    Json,
    Text,
};

// A row that its kind refuses: the message for CSV and text, the error
// object for JSON.
class ERowRefused : public std::runtime_error
{
public:
    ERowRefused(const std::string& message, CliJson::Json error)
        : std::runtime_error(message), Error(std::move(error))
    {
    }
    CliJson::Json Error;
};

// One well-formed row and the value of each of the kind's input columns in
// it, as UTF-8.
struct TBatchRow
{
    const TCsvRecord& Record;
    const std::vector<std::string_view>& Values; // a null view where the header lacks the column

    std::string_view Field(std::size_t column) const { return Values[column]; }
    // Whether the header has the column, blank as the row's cell may be.
    bool Given(std::size_t column) const { return Values[column].data() != nullptr; }
};

// What a computed row writes besides its input columns, in the form the
// output asks for.
struct TBatchResult
{
    TBatchOutput Output = TBatchOutput::Csv;
    TFormFields Fields;   // CSV: the result columns
    CliJson::Json Object; // JSON: the "result" object
    std::string Line;     // text: the whole line
};

// One kind of payroll: the columns it reads and adds, and how one row is
// computed. TBatchDriver does everything else, the same for every kind.
class TBatchKind
{
public:
    struct TColumns
    {
        std::vector<std::string_view> Names; // the input columns, by column index
        std::vector<std::size_t> Required;   // a missing one is reported in this order
    };

    virtual ~TBatchKind() = default;

    virtual const TColumns& Inputs() const = 0;
    virtual const std::vector<std::string_view>& Results() const = 0;

    // Fills result and adds the row's tax to the total; raises ERowRefused.
    virtual void Compute(const TBatchRow& row, TBatchResult& result) = 0;

    // "税额合计2835", or why the total cannot be given.
    virtual std::string TotalText() const = 0;
    // The total alone, "2835"; empty where it cannot be given.
    virtual std::string TotalFigure() const = 0;
};
