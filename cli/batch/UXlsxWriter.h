#pragma once

#include "UTableWriter.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A payroll's rows as an Excel workbook, written with libxlsxwriter row by
// row to a temporary file, so that memory stays flat: the first sheet holds
// the table, its heading row bold and frozen; figures are numbers (a rate a
// percentage), other cells text. A figure of more than 15 significant digits,
// which a number cell would round, stays text. Close adds a sheet "汇总" and
// writes the file; a writer destroyed unclosed writes nothing.
class TXlsxWriter final : public TTableWriter
{
public:
    // Each item of the summary sheet: its label and a figure or a text.
    using TSummary = std::vector<std::pair<std::string, std::string>>;

    // Excel's limits: rows and columns of a sheet, characters of a cell.
    static constexpr long long MaxRows = 1048576;
    static constexpr long long MaxColumns = 16384;
    static constexpr std::size_t MaxCellChars = 32767;

    // path: UTF-8, of a file that exists (it is overwritten). Raises
    // ECannotHold where the workbook cannot be begun.
    explicit TXlsxWriter(const std::string& path);
    ~TXlsxWriter() override;
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Raise ECannotHold past Excel's limits and for text that is not UTF-8.
    void Cell(std::string_view text, TCell kind) override;
    void EndRow() override;

    // Raises ECannotHold when the file cannot be written.
    void Close(const TSummary& summary);

    struct TNumeral
    {
        std::size_t Digits; // all of them, the integer part's and the decimals
        std::size_t Decimals;
    };

private:
    void Number(std::string_view text, TNumeral numeral, bool percent);
    void Text(std::string_view text);
    lxw_format* Digits(std::size_t decimals);
    void Check(int error);

    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr; // the one being written
    lxw_worksheet* table = nullptr; // the rows' sheet
    lxw_format* bold = nullptr;
    lxw_format* percent = nullptr;
    std::vector<lxw_format*> fixed; // "0", "0.0", "0.00", … for long figures
    unsigned row = 0;
    unsigned column = 0;
    std::string scratch;
};
