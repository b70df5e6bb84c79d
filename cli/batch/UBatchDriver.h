#pragma once

#include "UBatchKind.h"
#include "URecordReader.h"
#include "UTableWriter.h"
#include "UTextEncoding.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

class TCsvReader;

// Every payroll run, whatever its kind: the CSV read record by record (each
// row's fields counted against the header, a malformed record reported on
// its first line and reading resumed after it), every row written in its
// place, computed or refused with its message, and one summary.
class TBatchDriver
{
public:
    struct TSummary
    {
        long long Rows = 0;
        long long Refused = 0;
        long long MultiLine = 0; // rows whose quoted fields hold line breaks
        std::string Total;       // "税额合计2835" or why there is none
        std::string TotalFigure; // "2835", empty where there is none
        std::string ReadError;   // why reading stopped before the end; empty if it did not
        long long StoppedAt = 0; // the line at which it stopped

        bool TotalOverflow() const { return TotalFigure.empty(); }
        // 0 every row computed, 1 a row refused or no total, 2 reading stopped.
        int ExitStatus() const;
    };

    // The file as a whole cannot be used: no header, a column missing or twice,
    // or the output failing.
    class EBatchError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // encoding: the input's, or nothing to tell it from the bytes. CSV is
    // written in the input's encoding.
    TBatchDriver(TBatchKind& kind, TBatchOutput output,
                 std::optional<TTextEncoding> encoding = std::nullopt)
        : kind(kind), output(output), encoding(encoding)
    {
    }

    // Reads CSV from in and writes the rows to out. A read error after the
    // header ends the run with what was written kept and the summary saying
    // where it stopped.
    TSummary Run(std::FILE* in, std::FILE* out) const;
    // The rows into a table of their own, a workbook's sheet, in CSV's columns.
    TSummary Run(std::FILE* in, TTableWriter& book) const;

    // Whether this build reads and writes workbooks (it does where minizip,
    // expat and libxlsxwriter were found).
    static constexpr bool HandlesWorkbooks =
#ifdef LEVORA_XLSX
        true;
    // The rows of a workbook's sheet (the first where sheet is empty), as Run
    // reads CSV; a file that is no workbook, or lacks the sheet, raises EBatchError.
    TSummary RunWorkbook(std::FILE* in, const std::string& sheet, std::FILE* out) const;
    TSummary RunWorkbook(std::FILE* in, const std::string& sheet, TTableWriter& book) const;
#else
        false;
#endif

    TBatchOutput Output() const
    {
        return output;
    }

    // "共3行，其中1行被拒绝；税额合计2835。"
    static std::string SummaryText(const TSummary& summary);

private:
    // Where book is given the rows go there, else to out.
    TSummary Csv(std::FILE* in, std::FILE* out, TTableWriter* book) const;
#ifdef LEVORA_XLSX
    TSummary Workbook(std::FILE* in, const std::string& sheet, std::FILE* out,
                      TTableWriter* book) const;
#endif
    TSummary Records(TRecordReader& reader, const TCsvReader* csvIn, TTextEncoding encoding,
                     std::FILE* out, TTableWriter* book) const;

    TBatchKind& kind;
    TBatchOutput output;
    std::optional<TTextEncoding> encoding;
};
