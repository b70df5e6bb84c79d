#pragma once

#include "UCsvRecord.h"
#include "URecordReader.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

// Streams the records of RFC 4180 CSV (quoted fields with commas, quotes and line
// breaks; LF or CR LF; a UTF-8 byte-order mark at the start is dropped) through
// libcsv. Fields pass byte for byte, blanks and CRs included; only the line
// ending is taken off. Lines of nothing but blanks hold no record.
//
// A record that turns out malformed (broken quoting, the wrong number of fields,
// more than MaxRecordBytes without its line ending) is reported on its first line,
// and reading resumes at the line after that one: every later line is read again
// as a record of its own, so a stray quote never swallows the rows after it.
// Memory stays bounded whatever the input.
class TCsvReader : public TRecordReader
{
public:
    static constexpr std::size_t MaxRecordBytes = 1 << 20;
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

    // Table: Header must come first, and fixes the number of fields of every
    // later record. Records: any number of fields unless ExpectFields says.
    enum class TMode
    {
        Table,
        Records,
    };

    explicit TCsvReader(std::FILE* in, TMode mode = TMode::Table);
    ~TCsvReader() override;
    TCsvReader(const TCsvReader&) = delete;
    TCsvReader& operator=(const TCsvReader&) = delete;

    // The first record, as the table's header; false for empty input.
    bool Header(TCsvRecord& header) override;

    // Records only: from now on a record with another number of fields is malformed.
    void ExpectFields(std::size_t count) { expectedFields = count; }

    // The next record; false at the end of the input. Raises std::system_error
    // when the input cannot be read, std::logic_error for a table's record
    // asked for before its header.
    bool Next(TCsvRecord& record) override;

    // The line at which the record being read when Next raised starts, or the
    // line after the last record.
    long long StoppedAt() const override;

    // Up to bytes of the input not yet read, left for the records; fewer at
    // the end of the input or where reading fails (Next then raises).
    std::string_view Peek(std::size_t bytes);

    bool HadByteOrderMark() const { return byteOrderMark; }
    // Whether the first line ended with CR LF.
    bool UsesCrLf() const { return crlf; }

private:
    struct TLine
    {
        std::string_view Text; // with its line ending, if it has one; empty when too long
        std::size_t Ending = 0;
        long long Number = 0;
        bool TooLong = false;
    };

    bool NextLine(TLine& line, std::size_t limit, bool skipTooLong);
    void Fill();
    void SkipRestOfLine();
    void RestartParser();
    void SplitAtCommas(std::string_view line, TCsvRecord& record);
    bool Feed(std::string_view bytes);
    bool Malformed(TCsvRecord& record, TCsvRecord::TProblem problem);

    static void OnField(void* data, std::size_t size, void* self);

    static constexpr std::size_t NoRecord = static_cast<std::size_t>(-1);

    std::FILE* in;
    TMode mode;
    bool headerRead = false;
    std::unique_ptr<csv_parser> parser;

    // Input not yet handed out as lines is [begin, end). While a record is being
    // read, the buffer keeps everything from resume on, the line after its first.
    std::vector<char> buffer;
    std::size_t begin = 0, end = 0, resume = NoRecord;
    bool eof = false;
    long long lineNumber = 0; // of the last line taken from the buffer
    long long resumeLine = 0; // lineNumber at resume
    bool started = false, byteOrderMark = false, crlf = false;
    std::size_t expectedFields = 0; // 0: any number

    TCsvRecord* current = nullptr;
    std::size_t fields = 0; // of the record being read
};
