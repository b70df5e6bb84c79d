// The CSV reader on in-memory input: RFC 4180 records, line numbers, and how
// broken records are told apart from the rows after them.

#include "MemoryFile.h"
#include "UCsvReader.h"
#include "UCsvWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using TProblem = TCsvRecord::TProblem;

struct Row
{
    long long line;
    std::vector<std::string> fields; // empty for a broken record
    TProblem problem = TProblem::None;

    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    os << "line " << r.line << " problem " << static_cast<int>(r.problem) << ':';
    for (const auto& f : r.fields)
        os << " [" << f << ']';
    return os;
}

struct Read
{
    std::vector<Row> rows;
    std::vector<long long> lastLines;
    bool bom = false, crlf = false;
};

// fields: the number of fields every record must have, 0 for any.
Read ReadAll(const std::string& text, std::size_t fields = 0)
{
    const TMemoryFile in(text);
    TCsvReader reader(in.Get(), TCsvReader::TMode::Records);
    reader.ExpectFields(fields);
    Read r;
    TCsvRecord rec;
    while (reader.Next(rec)) {
        r.rows.push_back({rec.Line, rec.Fields, rec.Problem});
        r.lastLines.push_back(rec.LastLine);
    }
    r.bom = reader.HadByteOrderMark();
    r.crlf = reader.UsesCrLf();
    return r;
}

Row Broken(long long line)
{
    return {line, {}, TProblem::BrokenQuoting};
}

struct Case
{
    const char* name;
    std::string text;
    std::vector<Row> rows;
};

const Case Cases[] = {
    {"quoted commas, quotes and line breaks",
     "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\n3,4\n",
     {{1, {"a", "b"}}, {2, {"x,y", "say \"hi\""}}, {3, {"two\nlines", "z"}}, {5, {"3", "4"}}}},
    {"CR LF ends a record and stays inside quotes",
     "a,b\r\n\"c\r\nd\",e\r\n",
     {{1, {"a", "b"}}, {2, {"c\r\nd", "e"}}}},
    {"blank lines hold no record but count", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
    {"blanks stay part of a field", " a , b \n", {{1, {" a ", " b "}}}},
    {"lines of blanks hold no record", "a\n \t \n\t\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
    // Only the line ending is taken off.
    {"a CR at either end of an unquoted field stays",
     "\rZhang,Wang\r,x\n\rLi,Zhao\r\r\n",
     {{1, {"\rZhang", "Wang\r", "x"}}, {2, {"\rLi", "Zhao\r"}}}},
    {"CR LF after a closing quote", "\"a\",\"b\"\r\n", {{1, {"a", "b"}}}},
    {"a CR after a closing quote", "\"a\"\r,b\nc\n", {Broken(1), {2, {"c"}}}},
    {"empty fields", ",,\n\"\",x\n", {{1, {"", "", ""}}, {2, {"", "x"}}}},
    {"no line feed at the end", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
    {"a lone CR does not end a record", "a\rb,c\n", {{1, {"a\rb", "c"}}}},
    {"empty input", "", {}},
    {"a quote inside an unquoted field", "a\"b,c\nd,e\n", {Broken(1), {2, {"d", "e"}}}},
    {"text after a closing quote", "\"a\"x,c\nd,e\n", {Broken(1), {2, {"d", "e"}}}},
    {"a blank before an opening quote", "a, \"b\"\nd,e\n", {Broken(1), {2, {"d", "e"}}}},
    // The open quote would take the rest of the file; the rows after it are read again.
    {"a quote that never closes",
     "1,\"abc\n2,def\n3,ghi\n",
     {Broken(1), {2, {"2", "def"}}, {3, {"3", "ghi"}}}},
    {"a quote that closes on a later line before garbage",
     "1,\"abc\n2,d\"x\n3,g\n",
     {Broken(1), Broken(2), {3, {"3", "g"}}}},
    {"a quote left open in the last line", "a\n1,\"2", {{1, {"a"}}, Broken(2)}},
};

} // namespace

TEST(CsvReader, Records)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.text).rows, c.rows);
    }
}

// With the number of fields known, a record of another number is malformed too.
// Every malformed record is reported on its first line, and each line after that
// one is read again as a record of its own.
TEST(CsvReader, MalformedRecordsResumeAtTheLineAfterTheirFirst)
{
    const Case cases[] = {
        {"a later line closes a stray quote",
         "id,income\n1,\"abc\n2,6000\n3,\",7000\n4,8000\n",
         {{1, {"id", "income"}},
          {2, {"1", "abc\n2,6000\n3,", "7000"}, TProblem::FieldCount},
          {3, {"2", "6000"}},
          Broken(4),
          {5, {"4", "8000"}}}},
        {"too few and too many on one line",
         "a,b\n1\n2,3,4\n5,6\n",
         {{1, {"a", "b"}},
          {2, {"1"}, TProblem::FieldCount},
          {3, {"2", "3", "4"}, TProblem::FieldCount},
          {4, {"5", "6"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.text, 2).rows, c.rows);
    }
}

// A quoted field may hold line breaks: with the right number of fields the lines
// make one record, which knows the lines it spans.
TEST(CsvReader, ARecordOverSeveralLines)
{
    const Read r = ReadAll("id,name,income\n"
                           "1001,\"Zhang San,8000\n1002,Li Si,9000\n1003,Wang Wu 27\",7000\n"
                           "1004,Zhao,6000\n",
                           3);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[1],
              (Row{2, {"1001", "Zhang San,8000\n1002,Li Si,9000\n1003,Wang Wu 27", "7000"}}));
    EXPECT_EQ(r.lastLines, (std::vector<long long>{1, 4, 5}));
}

TEST(CsvReader, ByteOrderMarkAndLineEnding)
{
    const Read withBom = ReadAll("\xEF\xBB\xBFincome,golds\r\n8000,1000\r\n");
    EXPECT_TRUE(withBom.bom);
    EXPECT_TRUE(withBom.crlf);
    EXPECT_EQ(withBom.rows.front().fields, (std::vector<std::string>{"income", "golds"}));

    const Read plain = ReadAll("income\n8000\n");
    EXPECT_FALSE(plain.bom);
    EXPECT_FALSE(plain.crlf);
    // Only at the very start is it a byte-order mark.
    EXPECT_EQ(ReadAll("a\n\xEF\xBB\xBF\n").rows.back().fields.front(), "\xEF\xBB\xBF");
}

// Memory stays bounded: an overlong line or record is given up, and reading goes
// on with the line after the one where it starts.
TEST(CsvReader, OverlongLinesAndRecords)
{
    const std::size_t max = TCsvReader::MaxRecordBytes;
    for (std::size_t length : {max + 1, max + 10, 3 * max}) {
        const Read line = ReadAll("a\n" + std::string(length, 'x') + "\nb\n");
        ASSERT_EQ(line.rows.size(), 3u) << length;
        EXPECT_EQ(line.rows[1].problem, TProblem::TooLong) << length;
        EXPECT_EQ(line.rows[2], (Row{3, {"b"}})) << length;
    }
    // The line ending does not count, whichever it is.
    for (std::string ending : {"\n", "\r\n", ""}) {
        for (std::size_t length : {max - 1, max, max + 1}) {
            const Read r = ReadAll(std::string(length, 'x') + ending);
            ASSERT_EQ(r.rows.size(), 1u);
            EXPECT_EQ(r.rows[0].problem, length <= max ? TProblem::None : TProblem::TooLong)
                << length << " bytes, ending of " << ending.size();
        }
    }

    // A quote left open for more than the limit: every line after it is a row.
    std::string runaway = "h\n1,\"open\n";
    const int lines = static_cast<int>(max / 2) + 10;
    for (int i = 0; i < lines; ++i)
        runaway += "y\n";
    const Read record = ReadAll(runaway);
    ASSERT_EQ(record.rows.size(), static_cast<std::size_t>(lines) + 2);
    EXPECT_EQ(record.rows[1], (Row{2, {}, TProblem::TooLong}));
    EXPECT_EQ(record.rows[2], (Row{3, {"y"}}));
    EXPECT_EQ(record.rows.back(), (Row{lines + 2, {"y"}}));
}

TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    const TMemoryFile out;
    {
        TCsvWriter w(out.Get(), true);
        for (const char* f : {"plain", "a,b", "say \"hi\"", "two\nlines", "cr\r", " blanks ", ""})
            w.Field(f);
        w.EndRow();
        w.Line("{\"json\":1}");
        w.Flush();
    }
    EXPECT_EQ(out.Text(), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\","
                          " blanks ,\r\n{\"json\":1}\r\n");

    // What it writes reads back unchanged, a CR found in eight bytes at a time or after.
    const std::vector<std::string> fields = {
        "x,y", "\"", "\r\n", "", "员工", "\rZhang San", "Wang Wu 27\r", "abcdefgh\rijklmnop"};
    const TMemoryFile back;
    {
        TCsvWriter w(back.Get(), false);
        for (const auto& f : fields)
            w.Field(f);
        w.EndRow();
        w.Flush();
    }
    EXPECT_EQ(ReadAll(back.Text()).rows, (std::vector<Row>{{1, fields}}));
}
