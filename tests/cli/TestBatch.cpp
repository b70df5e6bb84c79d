// Whole files through the payroll driver in memory: what each row becomes,
// and what makes the file as a whole unusable.

#include "MemoryFile.h"
#include "UBatchDriver.h"
#include "UBatchKinds.h"
#include "UCsvReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A kind of payroll and the month it is paid in.
struct TKind
{
    const char* Name;
    const char* Paid;

    static const TKind Wage, Bonus;
};
const TKind TKind::Wage{"wage", "2015-06"};
const TKind TKind::Bonus{"bonus", "2015-06"};

// Every kind the driver runs, each under a law of its own.
const TKind EveryKind[] = {
    TKind::Wage, TKind::Bonus, {"wage", "2018-11"}, {"bonus", "2024-01"}, {"withhold", "2024-01"},
};

using TSummary = TBatchDriver::TSummary;
using EBatchError = TBatchDriver::EBatchError;

struct Output
{
    std::string text;
    TSummary summary;
};

Output RunOn(TKind kind, std::FILE* in, bool json, TBatchOutput text = TBatchOutput::Csv)
{
    const TMemoryFile out;
    Output o;
    const auto rows = MakeBatchKind(kind.Name, *LawRules::InForce(*TMonth::Parse(kind.Paid)));
    o.summary = TBatchDriver(*rows, json ? TBatchOutput::Json : text).Run(in, out.Get());
    o.text = out.Text();
    return o;
}

Output RunBatch(TKind kind, const std::string& input, bool json = false)
{
    const TMemoryFile in(input);
    return RunOn(kind, in.Get(), json);
}

#ifdef __GLIBC__
// Input that gives its text and then fails as a broken disk or pipe does.
std::FILE* FailingAfter(const std::string& text)
{
    struct TSource
    {
        std::string text;
        std::size_t at = 0;
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buf, std::size_t size) -> ssize_t {
        auto* src = static_cast<TSource*>(cookie);
        if (src->at == src->text.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, src->text.size() - src->at);
        src->text.copy(buf, n, src->at);
        src->at += n;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<TSource*>(cookie);
        return 0;
    };
    return fopencookie(new TSource{text}, "rb", io);
}

Output RunBatch(TKind kind, std::FILE* in, bool json = false)
{
    struct TCloser
    {
        std::FILE* f;
        ~TCloser() { std::fclose(f); }
    } closer{in};
    return RunOn(kind, in, json);
}
#endif

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using nlohmann::json;

} // namespace

TEST(Batch, WageRowsKeepTheirPlaceAndColumns)
{
    const Output o = RunBatch(TKind::Wage, "id,name,income,golds,foreign\n"
                                           "1,\"Zhang, San\",8000,1000,\n"
                                           "2,Li,3500,,0\n"
                                           "3,\"Wang \"\"W\"\"\",10000,1000,外籍\n"
                                           "4,bad\"quote,5000,,\n"
                                           "5,short,5000\n"
                                           "6,Zhao,5428.39,,\n"
                                           "7,Qian,5000.125,,\n");
    const char* header =
        "id,name,income,golds,foreign,taxable_income,rate,deduct,tax,income_after_tax,error";
    EXPECT_EQ(Lines(o.text), (std::vector<std::string>{
                                 header,
                                 "1,\"Zhang, San\",8000,1000,,3500元,10%,105元,245,6755,",
                                 "2,Li,3500,,0,,,,,,税前收入金额小于或等于3500元，不必纳税。",
                                 "3,\"Wang \"\"W\"\"\",10000,1000,外籍,4200元,10%,105元,315,8685,",
                                 ",,,,,,,,,,第5行的引号不配对，无法读取。",
                                 ",,,,,,,,,,第6行有3个字段，与表头的5栏不符。",
                                 "6,Zhao,5428.39,,,1928.39元,10%,105元,87.839,5340.551,",
                                 "7,Qian,5000.125,,,1500.13元,10%,105元,45.013,4955.117,",
                             }));
    EXPECT_EQ(o.summary.Rows, 7);
    EXPECT_EQ(o.summary.Refused, 3);
    EXPECT_EQ(TBatchDriver::SummaryText(o.summary), "共7行，其中3行被拒绝；税额合计692.852。");
}

TEST(Batch, EveryWageFailureOfThePage)
{
    const Output o = RunBatch(TKind::Wage, "income,golds,foreign\n"
                                           "abc,,\n"
                                           "3500.004,,\n"
                                           "5000,x,\n"
                                           "5000,6000,\n"
                                           "5000,-100,\n"
                                           "4500,,1\n"
                                           "1e400,,\n");
    const std::vector<std::string> errors = {
        "税前收入金额数据无效，请重新输入。",    "税前收入金额小于或等于3500元，不必纳税。",
        "社保及公积金数据无效，请重新输入。",    "社保及公积金不能比收入金额大，请重新输入。",
        "社保及公积金不能小于0元，请重新输入。", "应纳税所得额小于或等于起征点，不必纳税。",
        "税前收入金额数据无效，请重新输入。"};
    const auto lines = Lines(o.text);
    ASSERT_EQ(lines.size(), errors.size() + 1);
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(lines[i + 1].substr(lines[i + 1].rfind(',') + 1), errors[i]) << lines[i + 1];
    EXPECT_EQ(o.summary.Refused, 7);
    EXPECT_EQ(o.summary.Total, "税额合计0");
}

TEST(Batch, ForeignColumnValues)
{
    const std::string resident = "5500元,20%,555元,545,8455,";
    const std::string foreign = "4200元,10%,105元,315,8685,";
    const std::pair<const char*, const std::string&> cases[] = {
        {"", resident},        {"0", resident},       {"false", resident},    {"否", resident},
        {"国内", resident},    {" FALSE ", resident}, {"国内人士", resident}, {"1", foreign},
        {"true", foreign},     {"True", foreign},     {"是", foreign},        {"外籍", foreign},
        {"外籍人士", foreign},
    };
    for (const auto& [value, results] : cases) {
        const Output o = RunBatch(TKind::Wage, std::string("income,golds,foreign\n10000,1000,\"") +
                                                   value + "\"\n");
        const std::string row = Lines(o.text).at(1);
        EXPECT_EQ(row.substr(row.size() - results.size()), results) << value;
    }
    const Output bad = RunBatch(TKind::Wage, "income,foreign\n10000,yes\n10000,2\n");
    EXPECT_EQ(bad.summary.Refused, 2);
    EXPECT_NE(Lines(bad.text).at(1).find("外籍一栏的“yes”无效"), std::string::npos);
}

TEST(Batch, HeaderNamesAndMissingColumns)
{
    // Names match without regard to case and blanks; golds and foreign may be missing.
    const Output o = RunBatch(TKind::Wage, " Income ,Name\n8000,x\n");
    EXPECT_EQ(Lines(o.text).at(1), "8000,x,4500元,10%,105元,345,7655,");

    const std::pair<TKind, const char*> unusable[] = {
        {TKind::Wage, "in\x01come\n8000\n"},
        {TKind::Wage, ""},
        {TKind::Wage, "\n\n"},
        {TKind::Wage, "name,golds\nx,1\n"},
        {TKind::Wage, "income,INCOME\n1,2\n"},
        {TKind::Bonus, "income,golds\n8000,0\n"},
        {TKind::Wage, "\"income\n"},
    };
    for (const auto& [kind, input] : unusable)
        EXPECT_THROW(RunBatch(kind, input), EBatchError) << input;
}

TEST(Batch, OutputKeepsTheByteOrderMarkAndCrLf)
{
    const Output o = RunBatch(TKind::Wage, "\xEF\xBB\xBFincome\r\n8000\r\n");
    EXPECT_EQ(o.text, "\xEF\xBB\xBFincome,taxable_income,rate,deduct,tax,income_after_tax,error\r\n"
                      "8000,4500元,10%,105元,345,7655,\r\n");
}

TEST(Batch, BonusRowsWithTheirDeadZone)
{
    const Output o = RunBatch(TKind::Bonus, "bonus,income,golds,foreign\n"
                                            "18000,8000,,\n"
                                            "18000.01,8000,,\n"
                                            "19283.33,8000,,\n"
                                            "19283.34,8000,,\n"
                                            "60000,4000,,外籍\n"
                                            "12000,3000,200,\n"
                                            "x,8000,,\n");
    const char* header = "bonus,income,golds,foreign,taxable_income,average,rate,deduct,tax,"
                         "income_after_tax,dead_zone_from,dead_zone_to,dead_zone_after_tax,"
                         "dead_zone_gain,error";
    // Rows too long for a line are split into adjacent literals on purpose.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    EXPECT_EQ(Lines(o.text),
              (std::vector<std::string>{
                  header,
                  "18000,8000,,,18000元,1500.00元,3%,0元,540,17460,,,,,",
                  "18000.01,8000,,,18000.01元,1500.00元,10%,105元,1695.001,16305.009,18000,"
                  "19283.34,17460,1154.991,",
                  // The gain is the difference of the two after-tax amounts as shown.
                  "19283.33,8000,,,19283.33元,1606.94元,10%,105元,1823.333,17459.997,18000,"
                  "19283.34,17460,0.003,",
                  "19283.34,8000,,,19283.34元,1606.94元,10%,105元,1823.334,17460.006,,,,,",
                  "60000,4000,,外籍,59200元,4933.33元,20%,555元,11285,48715,54800,60987.5,49505,"
                  "790,",
                  "12000,3000,200,,11300元,941.67元,3%,0元,339,11661,,,,,",
                  "x,8000,,,,,,,,,,,,,年终奖金收入金额数据无效，请重新输入。",
              }));
    // NOLINTEND(bugprone-suspicious-missing-comma)
    EXPECT_EQ(o.summary.Rows, 7);
    EXPECT_EQ(o.summary.Refused, 1);
}

TEST(Batch, JsonLinesHoldTheExactFigures)
{
    const Output o = RunBatch(TKind::Bonus,
                              "id,bonus,income,id\n"
                              "7,18000.12,8000,x\n"
                              "8,,8000,y\n"
                              "9,1,2\n",
                              true);
    const auto lines = Lines(o.text);
    ASSERT_EQ(lines.size(), 3u);
    const json ok = json::parse(lines[0]);
    EXPECT_EQ(ok["line"], 2);
    EXPECT_EQ(ok["input"],
              (json{{"id", "7"}, {"bonus", "18000.12"}, {"income", "8000"}, {"id#4", "x"}}));
    EXPECT_EQ(ok["result"]["Tax"].get<double>(), 1695.012);
    EXPECT_EQ(ok["result"]["display"]["TxtAverage"], "1500.01元");
    EXPECT_EQ(ok["result"]["DeadZone"]["From"], 18000.0);
    EXPECT_EQ(ok["result"]["DeadZone"]["To"], 19283.34);
    EXPECT_EQ(ok["result"]["DeadZone"]["ToExact"].get<double>(), 19283.333333333332);
    EXPECT_EQ(ok["result"]["DeadZone"]["AfterTaxAtFrom"], 17460.0);
    EXPECT_EQ(ok["result"]["DeadZone"]["Level"], 2);

    const json refused = json::parse(lines[1]);
    EXPECT_EQ(refused["error"]["failure"], 1);
    EXPECT_EQ(refused["error"]["box"], "TxtYearAward");
    EXPECT_EQ(refused["input"]["id"], "8");

    const json malformed = json::parse(lines[2]);
    EXPECT_EQ(malformed["line"], 4);
    EXPECT_TRUE(malformed["input"].is_null());
    EXPECT_EQ(malformed["error"]["message"], "第4行有3个字段，与表头的4栏不符。");
}

// Every input line is accounted for: a malformed record takes only its first
// line, and the lines after it are rows again.
TEST(Batch, AStrayQuoteSwallowsNoRows)
{
    const Output o = RunBatch(TKind::Wage, "id,income\n"
                                           "1,\"abc\n"
                                           "2,6000\n"
                                           "3,\",7000\n"
                                           "4,8000\n");
    EXPECT_EQ(Lines(o.text), (std::vector<std::string>{
                                 "id,income,taxable_income,rate,deduct,tax,income_after_tax,error",
                                 ",,,,,,,第2行有3个字段，与表头的2栏不符。",
                                 "2,6000,2500元,10%,105元,145,5855,",
                                 ",,,,,,,第4行的引号不配对，无法读取。",
                                 "4,8000,4500元,10%,105元,345,7655,",
                             }));
    EXPECT_EQ(o.summary.Rows, 4);
    EXPECT_EQ(o.summary.Refused, 2);
    EXPECT_EQ(o.summary.MultiLine, 0);
}

TEST(Batch, TheSummaryCountsRowsOverSeveralLines)
{
    const Output o = RunBatch(TKind::Wage, "id,name,income\n"
                                           "1001,\"Zhang San,8000\n"
                                           "1002,Li Si,9000\n"
                                           "1003,Wang Wu 27\",7000\n"
                                           " \t\n"
                                           "1004,Zhao,3000\n");
    EXPECT_EQ(o.summary.Rows, 2);
    EXPECT_EQ(o.summary.MultiLine, 1);
    EXPECT_EQ(TBatchDriver::SummaryText(o.summary),
              "共2行，其中1行被拒绝；1行跨越多行（引号内含换行）；税额合计245。");
}

// Columns that the calculation does not read come out as they went in.
TEST(Batch, PassThroughFieldsKeepEveryByte)
{
    const std::vector<std::string> names = {"\rZhang", "Wang\r", "Zhang San\r", "abcdefgh\rijk",
                                            " Li Si\t"};
    std::string input = "name,income\r\n";
    for (const auto& n : names)
        input.append("\"").append(n).append("\",8000\r\n").append(n).append(",8000\r\n");
    const Output o = RunBatch(TKind::Wage, input);
    EXPECT_EQ(o.summary.Refused, 0);
    const TMemoryFile out(o.text);
    {
        TCsvReader reader(out.Get(), TCsvReader::TMode::Records);
        TCsvRecord rec;
        ASSERT_TRUE(reader.Next(rec));
        for (const auto& n : names) {
            for (int twice = 0; twice < 2; ++twice) {
                ASSERT_TRUE(reader.Next(rec));
                EXPECT_EQ(rec.Fields.at(0), n);
            }
        }
    }
}

TEST(Batch, ATotalBeyondADoubleIsNoNumber)
{
    const Output o = RunBatch(TKind::Wage, "income\n1.7e308\n1.7e308\n1.7e308\n");
    EXPECT_EQ(o.summary.Rows, 3);
    EXPECT_EQ(o.summary.Refused, 0);
    EXPECT_EQ(Lines(o.text).size(), 4u);
    EXPECT_TRUE(o.summary.TotalOverflow());
    EXPECT_EQ(o.summary.ExitStatus(), 1);
    EXPECT_EQ(TBatchDriver::SummaryText(o.summary),
              "共3行，其中0行被拒绝；税额合计超出了数值范围（浮点溢出），无法给出。");
}

#ifdef __GLIBC__
// The rows written before a read error stay, and the summary says where it stopped:
// at the line after the last row, or where the row being read starts.
TEST(Batch, AReadErrorKeepsTheRowsWritten)
{
    const std::pair<std::string, long long> cases[] = {
        {"income,name\n8000,a\n5000,b\n", 4},
        {"income,name\n8000,a\n5000,b\n6000,\"c\n", 4},
    };
    for (const auto& [input, line] : cases) {
        const Output o = RunBatch(TKind::Wage, FailingAfter(input));
        EXPECT_EQ(Lines(o.text).size(), 3u) << input;
        EXPECT_EQ(o.summary.Rows, 2);
        EXPECT_EQ(o.summary.StoppedAt, line);
        EXPECT_EQ(o.summary.ExitStatus(), 2);
        EXPECT_EQ(TBatchDriver::SummaryText(o.summary),
                  "共2行，其中0行被拒绝；税额合计390。读到第" + std::to_string(line) +
                      "行时无法读取输入：" + std::strerror(EIO) + "，读取中止。");
    }
    try {
        RunBatch(TKind::Wage, FailingAfter(""));
        ADD_FAILURE() << "no error";
    } catch (const EBatchError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("无法读取输入：") + std::strerror(EIO));
    }
}
#endif

namespace {

// A stray quote on lines 2 and 4, and a note over two lines on 6 and 7: the
// same records come out of every kind, each at its line.
const std::string StrayQuotes = "id,employee,month,bonus,income,note\n"
                                "1,e1,2024-01,5000,\"5000\n"
                                "2,e2,2024-01,6000,6000,x\n"
                                "3,e3,2024-01,7000,\",7000,x\n"
                                "4,e4,2024-01,8000,8000,x\n"
                                "5,e5,2024-01,9000,9000,\"a\n"
                                "b\"\n";

} // namespace

TEST(Batch, EveryKindKeepsEveryRecordInItsPlace)
{
    for (const TKind& kind : EveryKind) {
        const std::string name = std::string(kind.Name) + " " + kind.Paid;
        const Output o = RunBatch(kind, StrayQuotes, true);
        std::vector<long long> lines;
        std::vector<bool> refused;
        for (const auto& line : Lines(o.text)) {
            const json j = json::parse(line);
            lines.push_back(j.at("line").get<long long>());
            refused.push_back(j.contains("error"));
        }
        EXPECT_EQ(lines, (std::vector<long long>{2, 3, 4, 5, 6})) << name;
        EXPECT_EQ(refused, (std::vector<bool>{true, false, true, false, false})) << name;
        EXPECT_EQ(o.summary.Rows, 5) << name;
        EXPECT_EQ(o.summary.Refused, 2) << name;
        EXPECT_EQ(o.summary.MultiLine, 1) << name;
        EXPECT_EQ(o.summary.ExitStatus(), 1) << name;
        // CSV: the header, then one row a record, the malformed ones without input.
        const std::vector<std::string> csv = Lines(RunBatch(kind, StrayQuotes).text);
        ASSERT_EQ(csv.size(), 7u) << name; // the note's line break stays inside its row
        EXPECT_EQ(csv[1].substr(0, 6), ",,,,,,") << name;
        EXPECT_EQ(csv[2].substr(0, 2), "2,") << name;
        EXPECT_EQ(csv[3].substr(0, 6), ",,,,,,") << name;
        EXPECT_EQ(csv[4].substr(0, 2), "4,") << name;
    }
}

// A control byte is no blank, in a figure, an id or a header name.
TEST(Batch, ControlBytesAreRefused)
{
    for (const TKind& kind : EveryKind) {
        std::string input = "employee,month,bonus,income\ne1,2024-01,5000,\x01"
                            "5000\ne";
        input += '\0';
        input += "2,2024-01,5000,5000\n";
        const Output o = RunBatch(kind, input);
        EXPECT_EQ(o.summary.Refused, kind.Name == std::string("withhold") ? 2 : 1) << kind.Name;
        EXPECT_NE(o.text.find("“income”一栏含有控制字符（0x01）"), std::string::npos) << kind.Name;
    }
    std::string header = "income,na";
    header += '\0';
    header += "me\n8000,x\n";
    EXPECT_THROW(RunBatch(TKind::Wage, header), EBatchError);
}

#ifdef __GLIBC__
TEST(Batch, EveryKindKeepsTheRowsBeforeAReadError)
{
    for (const TKind& kind : EveryKind) {
        // The input fails inside the open quote of line 4.
        const Output o =
            RunBatch(kind, FailingAfter(StrayQuotes.substr(0, StrayQuotes.find("4,e4"))));
        EXPECT_EQ(Lines(o.text).size(), 3u) << kind.Name; // the header, line 2's error, row 2
        EXPECT_EQ(o.summary.Rows, 2) << kind.Name;
        EXPECT_EQ(o.summary.StoppedAt, 4) << kind.Name;
        EXPECT_EQ(o.summary.ExitStatus(), 2) << kind.Name;
        EXPECT_NE(TBatchDriver::SummaryText(o.summary).find("读到第4行时无法读取输入"),
                  std::string::npos)
            << kind.Name;
    }
}
#endif

// A total that leaves the exact range, as one beyond a Double, gives no
// figure and exit status 1 under every law.
TEST(Batch, ATotalTooLargeIsNoFigureUnderEveryLaw)
{
    std::string input = "employee,month,income,bonus\n";
    for (int i = 0; i < 110; ++i)
        input.append("e")
            .append(std::to_string(i))
            .append(",2024-01,2000000000000000,2000000000000000\n");
    for (const TKind& kind : {TKind{"wage", "2018-11"}, TKind{"bonus", "2024-01"}}) {
        const Output o = RunBatch(kind, input);
        EXPECT_TRUE(o.summary.TotalOverflow()) << kind.Name;
        EXPECT_EQ(o.summary.ExitStatus(), 1) << kind.Name;
    }
}
