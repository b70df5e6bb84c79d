// libFuzzer target for the streaming CSV reader. Every input is read as a file
// as a table, as records that must have as many fields as the first, and as
// records of any number; one in eight once more after a long line that puts
// the end of the reader's first chunk of input inside it:
// - reading from memory never raises;
// - the records come on strictly increasing lines; every line that is not
//   blank starts exactly one record unless a well-formed record spans it;
//   a well-formed record has the expected number of fields, a broken or too
//   long one none;
// - the records, their fields and problems are those of a strict RFC 4180
//   reading of its own, resuming at the line after the first of a malformed
//   record;
// - the byte-order mark, the first line's ending and the line after the last
//   are reported as the input has them.

#ifdef _WIN32
#include "MemoryFile.h" // a temporary file that programs running at once cannot share
#endif
#include "UCsvReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TProblem = TCsvRecord::TProblem;

// The reader fills its buffer 64 KiB at a time.
constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

std::string Escape(std::string_view text)
{
    std::ostringstream os;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"')
            os << '\\' << c;
        else if (u >= 0x20 && u < 0x7F)
            os << c;
        else {
            static const char* const hex = "0123456789abcdef";
            os << "\\x" << hex[u >> 4] << hex[u & 15];
        }
    }
    return os.str();
}

// The bytes of the line put before the input, left out of reports.
std::size_t Padding = 0;

[[noreturn]] void Fail(const char* what, std::string_view stream, const std::string& detail)
{
    std::cerr << "property broken: " << what << "\n  input";
    if (Padding != 0)
        std::cerr << " after a line of " << Padding << " bytes";
    std::cerr << ": \"" << Escape(stream.substr(Padding)) << "\"\n  " << detail << '\n';
    std::abort();
}

struct TRow
{
    long long Line = 0, LastLine = 0;
    std::vector<std::string> Fields;
    TProblem Problem = TProblem::None;

    bool operator==(const TRow&) const = default;
};

std::string Describe(const std::vector<TRow>& rows)
{
    std::string s;
    for (const auto& r : rows) {
        s += "\n    lines " + std::to_string(r.Line) + '-' + std::to_string(r.LastLine) +
             " problem " + std::to_string(static_cast<int>(r.Problem)) + ':';
        for (const auto& f : r.Fields)
            s += " [" + Escape(f) + ']';
    }
    return s;
}

struct TRun
{
    std::vector<TRow> Rows;
    long long StoppedAt = 0;
    bool ByteOrderMark = false, CrLf = false;
};

std::FILE* OpenInMemory(std::string& stream)
{
#ifdef _WIN32
    std::FILE* f = TemporaryFile();
    std::fwrite(stream.data(), 1, stream.size(), f);
    std::rewind(f);
#else
    // fmemopen refuses an empty buffer.
    std::FILE* f = stream.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(stream.data(), stream.size(), "rb");
#endif
    if (!f)
        Fail("the input opens as a file", stream, "");
    return f;
}

// How the records are asked for: a table's header first, or plain records
// that must have as many fields as the first, or any number.
enum class TWay
{
    Table,
    LikeTheFirst,
    Any,
};

TRun Read(std::string& stream, TWay way)
{
    std::FILE* in = OpenInMemory(stream);
    TRun run;
    try {
        TCsvReader reader(in, way == TWay::Table ? TCsvReader::TMode::Table
                                                 : TCsvReader::TMode::Records);
        TCsvRecord record; // reused, as callers do
        const auto keep = [&] {
            run.Rows.push_back({record.Line, record.LastLine, record.Fields, record.Problem});
        };
        if (way == TWay::Table && reader.Header(record))
            keep();
        while (reader.Next(record)) {
            keep();
            if (way == TWay::LikeTheFirst && run.Rows.size() == 1)
                reader.ExpectFields(record.Fields.size());
        }
        run.StoppedAt = reader.StoppedAt();
        run.ByteOrderMark = reader.HadByteOrderMark();
        run.CrLf = reader.UsesCrLf();
    } catch (const std::exception& e) {
        Fail("reading from memory never raises", stream, e.what());
    }
    std::fclose(in);
    return run;
}

// The physical lines: what precedes each line feed, and after the last one
// whatever is left.
struct TLine
{
    std::string_view Body, Ending;
};

std::vector<TLine> SplitLines(std::string_view stream)
{
    std::vector<TLine> lines;
    while (!stream.empty()) {
        const auto nl = stream.find('\n');
        const std::string_view text = stream.substr(0, nl == std::string_view::npos ? nl : nl + 1);
        stream.remove_prefix(text.size());
        const std::size_t ending = text.ends_with("\r\n") ? 2 : text.ends_with('\n') ? 1 : 0;
        lines.push_back({text.substr(0, text.size() - ending), text.substr(text.size() - ending)});
    }
    if (!lines.empty() && lines.front().Body.starts_with(TCsvReader::ByteOrderMark))
        lines.front().Body.remove_prefix(TCsvReader::ByteOrderMark.size());
    return lines;
}

bool IsBlank(const TLine& line)
{
    return line.Body.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool IsTooLong(const TLine& line)
{
    return line.Body.size() > TCsvReader::MaxRecordBytes;
}

struct TParsed
{
    bool Broken = false;
    std::size_t Last = 0; // index of the line where the record ends or breaks
    std::vector<std::string> Fields;
};

// Appends the bytes from at up to the next quote (or comma outside quotes);
// the index of the last one appended.
std::size_t AppendRun(std::string& field, std::string_view body, std::size_t at, bool quoted)
{
    std::size_t stop = at;
    while (stop < body.size() && body[stop] != '"' && (quoted || body[stop] != ','))
        ++stop;
    field.append(body.substr(at, stop - at));
    return stop - 1;
}

// Strict RFC 4180 from the start of lines[first]: a quote opens a field only
// as its first byte, and a closing quote is followed by a comma, another quote
// or the end of the line. Line breaks inside quotes belong to the field.
TParsed ParseRecord(const std::vector<TLine>& lines, std::size_t first)
{
    enum class TState
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted,
    } state = TState::FieldStart;
    TParsed r;
    r.Fields.emplace_back();
    for (std::size_t i = first; i < lines.size(); ++i) {
        r.Last = i;
        const std::string_view body = lines[i].Body;
        for (std::size_t at = 0; at < body.size(); ++at) {
            const char c = body[at];
            bool broken = false;
            switch (state) {
            case TState::FieldStart:
                if (c == '"')
                    state = TState::Quoted;
                else if (c == ',')
                    r.Fields.emplace_back();
                else {
                    at = AppendRun(r.Fields.back(), body, at, false);
                    state = TState::Unquoted;
                }
                break;
            case TState::Unquoted:
                broken = c == '"';
                if (c == ',') {
                    r.Fields.emplace_back();
                    state = TState::FieldStart;
                }
                break;
            case TState::Quoted:
                if (c == '"')
                    state = TState::QuoteInQuoted;
                else
                    at = AppendRun(r.Fields.back(), body, at, true);
                break;
            case TState::QuoteInQuoted:
                broken = c != '"' && c != ',';
                if (c == ',') {
                    r.Fields.emplace_back();
                    state = TState::FieldStart;
                } else {
                    r.Fields.back() += c;
                    state = TState::Quoted;
                }
                break;
            }
            if (broken) {
                r.Broken = true;
                r.Fields.clear();
                return r;
            }
        }
        if (state != TState::Quoted)
            return r;
        r.Fields.back() += lines[i].Ending;
    }
    // The input ends inside quotes.
    r.Broken = true;
    r.Fields.clear();
    return r;
}

std::vector<TRow> Expected(const std::vector<TLine>& lines, bool header)
{
    std::vector<TRow> rows;
    std::size_t fields = 0;
    for (std::size_t i = 0; i < lines.size();) {
        if (IsBlank(lines[i])) {
            ++i;
            continue;
        }
        const TParsed parsed = ParseRecord(lines, i);
        TRow row{static_cast<long long>(i) + 1, static_cast<long long>(parsed.Last) + 1,
                 parsed.Fields, TProblem::None};
        if (parsed.Broken)
            row.Problem = TProblem::BrokenQuoting;
        else if (fields != 0 && parsed.Fields.size() != fields)
            row.Problem = TProblem::FieldCount;
        i = row.Problem == TProblem::None ? parsed.Last + 1 : i + 1;
        rows.push_back(std::move(row));
        if (header && rows.size() == 1)
            fields = rows.front().Fields.size();
    }
    return rows;
}

// What holds whatever the reader's limits, the too long lines included.
void CheckShape(const TRun& run, const std::vector<TLine>& lines, std::string_view stream,
                bool header)
{
    const auto count = static_cast<long long>(lines.size());
    std::vector<int> starts(lines.size(), 0);
    std::vector<bool> spanned(lines.size(), false);
    long long previous = 0;
    const std::size_t fields = header && !run.Rows.empty() ? run.Rows.front().Fields.size() : 0;
    for (std::size_t k = 0; k < run.Rows.size(); ++k) {
        const TRow& r = run.Rows[k];
        const std::size_t expected = k == 0 ? 0 : fields;
        if (r.Line <= previous || r.LastLine < r.Line || r.LastLine > count)
            Fail("records come on strictly increasing lines of the input", stream,
                 Describe(run.Rows));
        previous = r.Line;
        ++starts[static_cast<std::size_t>(r.Line - 1)];
        const bool fieldsRight =
            r.Problem == TProblem::None         ? expected == 0 || r.Fields.size() == expected
            : r.Problem == TProblem::FieldCount ? expected != 0 && r.Fields.size() != expected
                                                : r.Fields.empty();
        if (!fieldsRight)
            Fail("a record's fields match its problem", stream, Describe(run.Rows));
        if (r.Problem == TProblem::None)
            for (long long l = r.Line; l < r.LastLine; ++l)
                spanned[static_cast<std::size_t>(l)] = true;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int want = spanned[i] || (IsBlank(lines[i]) && !IsTooLong(lines[i])) ? 0 : 1;
        if (starts[i] != want)
            Fail(want ? "no line is skipped" : "no line starts a second record", stream,
                 "line " + std::to_string(i + 1) + Describe(run.Rows));
    }
    if (run.StoppedAt != count + 1)
        Fail("reading stops after the last line", stream, std::to_string(run.StoppedAt));
}

void Check(std::string& stream, std::initializer_list<TWay> ways)
{
    const std::vector<TLine> lines = SplitLines(stream);
    for (const TWay way : ways) {
        const bool header = way != TWay::Any;
        const TRun run = Read(stream, way);
        CheckShape(run, lines, stream, header);
        if (stream.size() > TCsvReader::MaxRecordBytes)
            continue; // too long lines and records are not modelled
        if (run.ByteOrderMark != stream.starts_with(TCsvReader::ByteOrderMark))
            Fail("the byte-order mark is reported", stream, "");
        if (run.CrLf != (!lines.empty() && lines.front().Ending == "\r\n"))
            Fail("the first line's ending is reported", stream, "");
        const std::vector<TRow> expected = Expected(lines, header);
        if (run.Rows != expected)
            Fail("the records are those of a strict reading", stream,
                 std::string(way == TWay::Table          ? "as a table:"
                             : way == TWay::LikeTheFirst ? "as records like the first:"
                                                         : "as records:") +
                     Describe(run.Rows) + "\n  instead of:" + Describe(expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string stream(reinterpret_cast<const char*>(data), size);
    Padding = 0;
    Check(stream, {TWay::Table, TWay::LikeTheFirst, TWay::Any});

    // The first chunk ends before the byte at an offset that the first two
    // bytes choose, so that lines and records straddle it. What comes before is
    // one record of one field, which a blank line would make far slower to
    // check; so no number of fields is asked for. Only one input in eight, as
    // the 64 KiB take most of the time.
    const unsigned choice = size >= 2 ? data[0] | data[1] << 8 : 1;
    if (choice % 8 == 0 && size < ChunkBytes) {
        const std::size_t offset = choice / 8 % (size + 1);
        std::string padded(ChunkBytes - offset - 1, 'x');
        padded += '\n';
        padded.append(stream);
        Padding = ChunkBytes - offset;
        Check(padded, {TWay::Any});
    }
    return 0;
}
