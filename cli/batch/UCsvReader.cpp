#include "UCsvReader.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

// Only a line feed ends a record, and the reader hands libcsv each line without
// its ending, so a CR is an ordinary byte wherever it stands. No byte counts as
// a blank to trim: fields pass unchanged.
int IsTerminator(unsigned char c)
{
    return c == '\n';
}

int IsSpace(unsigned char)
{
    return 0;
}

bool IsBlankLine(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// In a record that libcsv accepts, quotes come as an opening and a closing one
// or doubled inside, so an odd count leaves a quoted field open.
bool TogglesQuoting(std::string_view text)
{
    return std::count(text.begin(), text.end(), '"') % 2 != 0;
}

// Strict, so that a misplaced quote is an error rather than a guess.
void InitParser(csv_parser* parser)
{
    csv_init(parser, CSV_STRICT);
    csv_set_term_func(parser, IsTerminator);
    csv_set_space_func(parser, IsSpace);
}

} // namespace

TCsvReader::TCsvReader(std::FILE* in, TMode mode)
    : in(in), mode(mode), parser(std::make_unique<csv_parser>())
{
    buffer.resize(ChunkBytes);
    InitParser(parser.get());
}

TCsvReader::~TCsvReader()
{
    csv_free(parser.get());
}

// A fresh parser after a malformed record.
void TCsvReader::RestartParser()
{
    csv_free(parser.get());
    InitParser(parser.get());
}

void TCsvReader::OnField(void* data, std::size_t size, void* self)
{
    auto* reader = static_cast<TCsvReader*>(self);
    // The caller's strings are reused from record to record.
    auto& fields = reader->current->Fields;
    const char* text = data ? static_cast<const char*>(data) : "";
    if (reader->fields < fields.size())
        fields[reader->fields].assign(text, size);
    else
        fields.emplace_back(text, size);
    ++reader->fields;
}

long long TCsvReader::StoppedAt() const
{
    return resume != NoRecord ? resumeLine : lineNumber + 1;
}

void TCsvReader::Fill()
{
    const std::size_t keep = std::min(begin, resume);
    if (keep > 0) {
        std::memmove(buffer.data(), buffer.data() + keep, end - keep);
        end -= keep;
        begin -= keep;
        if (resume != NoRecord)
            resume -= keep;
    }
    if (end == buffer.size())
        buffer.resize(buffer.size() + ChunkBytes);
    const std::size_t n = std::fread(buffer.data() + end, 1, buffer.size() - end, in);
    end += n;
    if (n == 0) {
        if (std::ferror(in))
            throw std::system_error(errno, std::generic_category());
        eof = true;
    }
}

std::string_view TCsvReader::Peek(std::size_t bytes)
{
    try {
        while (end - begin < bytes && !eof)
            Fill();
    } catch (const std::system_error&) {
        std::clearerr(in);
    }
    return {buffer.data() + begin, std::min(end - begin, bytes)};
}

// Drops the input up to and including the next line feed.
void TCsvReader::SkipRestOfLine()
{
    for (;;) {
        const void* nl = std::memchr(buffer.data() + begin, '\n', end - begin);
        if (nl) {
            begin = static_cast<const char*>(nl) - buffer.data() + 1;
            return;
        }
        begin = end;
        if (eof)
            return;
        Fill();
    }
}

// The next line, too long when more than limit bytes precede its ending. A too
// long line is skipped only where skipTooLong says so; otherwise the caller goes
// back to resume, and what the buffer holds stays below limit plus a chunk.
bool TCsvReader::NextLine(TLine& line, std::size_t limit, bool skipTooLong)
{
    line = {};
    std::size_t scanned = 0; // bytes after begin known to hold no line feed
    for (;;) {
        const char* base = buffer.data();
        const void* nl = std::memchr(base + begin + scanned, '\n', end - begin - scanned);
        if (nl) {
            const std::size_t stop = static_cast<const char*>(nl) - base + 1;
            line.Text = std::string_view(base + begin, stop - begin);
            line.Ending = line.Text.size() >= 2 && line.Text[line.Text.size() - 2] == '\r' ? 2 : 1;
            begin = stop;
            line.TooLong = line.Text.size() - line.Ending > limit;
            break;
        }
        scanned = end - begin;
        // Even if the last byte held is the CR of a CR LF.
        if (scanned > limit + 1) {
            line.TooLong = true;
            if (skipTooLong)
                SkipRestOfLine();
            break;
        }
        if (eof) {
            if (scanned == 0)
                return false;
            line.Text = std::string_view(base + begin, scanned);
            begin = end;
            line.TooLong = scanned > limit;
            break;
        }
        Fill();
    }
    line.Number = ++lineNumber;
    if (line.TooLong) {
        line.Text = {};
        line.Ending = 0;
    }
    if (!started) {
        started = true;
        if (line.Text.starts_with(ByteOrderMark)) {
            byteOrderMark = true;
            line.Text.remove_prefix(ByteOrderMark.size());
        }
        crlf = line.Ending == 2;
    }
    return true;
}

// A line without quotes is all the payroll files have in most rows: its fields
// are what lies between the commas, as libcsv would find them, so it is split
// here at a fraction of the cost.
void TCsvReader::SplitAtCommas(std::string_view line, TCsvRecord& record)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        const auto* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
        const char* stop = comma ? comma : end;
        OnField(const_cast<char*>(p), stop - p, this);
        if (!comma)
            break;
        p = comma + 1;
    }
    record.Fields.resize(fields);
}

// False at a parse error; what libcsv has read so far is then of no use.
bool TCsvReader::Feed(std::string_view bytes)
{
    const std::size_t used =
        csv_parse(parser.get(), bytes.data(), bytes.size(), OnField, nullptr, this);
    if (used == bytes.size())
        return true;
    if (csv_error(parser.get()) != CSV_EPARSE)
        throw std::bad_alloc();
    return false;
}

// Reported on the record's first line; reading goes on at the line after it.
bool TCsvReader::Malformed(TCsvRecord& record, TCsvRecord::TProblem problem)
{
    record.Problem = problem;
    if (problem != TCsvRecord::TProblem::FieldCount) {
        record.Fields.clear();
        RestartParser();
    }
    begin = resume;
    lineNumber = resumeLine;
    resume = NoRecord;
    return true;
}

bool TCsvReader::Header(TCsvRecord& header)
{
    headerRead = true;
    if (!Next(header))
        return false;
    if (header.Problem == TCsvRecord::TProblem::None)
        expectedFields = header.Fields.size();
    return true;
}

bool TCsvReader::Next(TCsvRecord& record)
{
    if (mode == TMode::Table && !headerRead)
        throw std::logic_error("a table's header comes before its rows");
    using TProblem = TCsvRecord::TProblem;
    record.Problem = TProblem::None;
    current = &record;
    fields = 0;
    std::size_t bytes = 0; // of the record so far, the line endings inside it included
    bool inQuotes = false;
    TLine line;
    for (;;) {
        const bool inRecord = resume != NoRecord;
        if (!NextLine(line, MaxRecordBytes - bytes, !inRecord)) {
            if (!inRecord)
                return false;
            // The input ends inside a quoted field.
            return Malformed(record, TProblem::BrokenQuoting);
        }
        if (!inRecord) {
            if (line.TooLong) {
                record.Fields.clear();
                record.Line = record.LastLine = line.Number;
                record.Problem = TProblem::TooLong;
                return true;
            }
            if (IsBlankLine(line.Text))
                continue;
            record.Line = line.Number;
        } else if (line.TooLong) {
            return Malformed(record, TProblem::TooLong);
        }
        record.LastLine = line.Number;
        const std::string_view body = line.Text.substr(0, line.Text.size() - line.Ending);
        if (!inRecord) {
            if (body.find('"') == std::string_view::npos) {
                SplitAtCommas(body, record);
                if (expectedFields != 0 && fields != expectedFields)
                    record.Problem = TProblem::FieldCount;
                return true;
            }
            resume = begin;
            resumeLine = lineNumber;
        }
        if (!Feed(body))
            return Malformed(record, TProblem::BrokenQuoting);
        inQuotes ^= TogglesQuoting(body);
        if (inQuotes) {
            // The line break belongs to the field.
            Feed(line.Text.substr(body.size()));
            bytes += line.Text.size();
            if (bytes > MaxRecordBytes)
                return Malformed(record, TProblem::TooLong);
            continue;
        }
        Feed("\n");
        record.Fields.resize(fields);
        if (expectedFields != 0 && fields != expectedFields)
            return Malformed(record, TProblem::FieldCount);
        resume = NoRecord;
        return true;
    }
}
