// The clerk's own files through the payroll driver: Chinese headings, the
// import template's columns added up, and GB18030 in and out.

#include "MemoryFile.h"
#include "UBatchDriver.h"
#include "UBatchKinds.h"
#include "UTextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EBatchError = TBatchDriver::EBatchError;

struct TRun
{
    std::string Text;
    TBatchDriver::TSummary Summary;
};

TRun RunFile(const char* kind, const char* paid, const std::string& input,
             TBatchOutput output = TBatchOutput::Csv,
             std::optional<TTextEncoding> encoding = std::nullopt)
{
    const TMemoryFile in(input), out;
    const auto rows = MakeBatchKind(kind, *LawRules::InForce(*TMonth::Parse(paid)));
    TRun r;
    r.Summary = TBatchDriver(*rows, output, encoding).Run(in.Get(), out.Get());
    r.Text = out.Text();
    return r;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every line but the header, whose names differ.
std::vector<std::string> Rows(const std::string& text)
{
    auto lines = Lines(text);
    lines.erase(lines.begin());
    return lines;
}

std::string Gb(std::string_view utf8)
{
    std::string out;
    EXPECT_TRUE(TextEncoding::Utf8ToGb18030(utf8, out));
    return out;
}

std::string Utf8(std::string_view gb)
{
    std::string out;
    EXPECT_TRUE(TextEncoding::Gb18030ToUtf8(gb, out));
    return out;
}

// One payroll in English and in the clerk's headings, the rows alike.
struct TSameRows
{
    const char* Kind;
    const char* Paid;
    const char* English;
    const char* Chinese;
};

const TSameRows SameRows[] = {
    {"wage", "2015-06", "id,income,golds,foreign\n1,8000,1000,\n2,10000,1000,1\n3,3000,,\n",
     "工号,应发工资,社保及公积金,是否外籍\n1,8000,1000,\n2,10000,1000,1\n3,3000,,\n"},
    // The four contributions of the import template added up.
    {"wage", "2015-06", "id,income,golds\n1,8000,1000.5\n2,9000,\n",
     "工号,本期收入,基本养老保险费,基本医疗保险费,失业保险费,住房公积金\n"
     "1,8000,640,160.25,40.25,160\n2,9000,,,,\n"},
    {"bonus", "2015-06", "bonus,income,golds\n18000.12,8000,1000\n",
     "全年一次性奖金收入,收入额,专项扣除\n18000.12,8000,1000\n"},
    {"bonus", "2024-01", "bonus,resident\n36000.01,\n36000,0\n",
     "年终奖, 居民 \n36000.01,\n36000,0\n"},
    // 非居民 says yes where resident says no.
    {"wage", "2024-01", "income,resident\n20000,0\n20000,1\n20000,非居民\n",
     "本期收入,非居民\n20000,是\n20000,否\n20000,非居民\n"},
    {"withhold", "2024-01",
     "employee,month,income,golds,special_additional,other,tax_free\n"
     "1001,2024-01,20000,2000,3000,500,100\n1001,2024-02,20000,2000,3000,500,\n",
     "*工号,所得期间,本期收入,专项扣除,专项附加扣除,企业(职业)年金,商业健康保险,其他,本期免税收入\n"
     "1001,2024-01,20000,2000,3000,200,200,100,100\n1001,2024-02,20000,2000,3000,500,,,\n"},
    // The template's cumulative columns: the month's figure is what they add
    // since the employee's row before.
    {"withhold", "2024-01",
     "employee,month,income,special_additional\n1001,2024-01,20000,3000\n"
     "1002,2024-01,9000,\n1001,2024-02,20000,4000\n1001,2024-03,20000,0\n",
     "工号,月份,本期收入,累计子女教育,累计住房贷款利息,累计赡养老人\n1001,2024-01,20000,2000,1000,"
     "\n"
     "1002,2024-01,9000,,,\n1001,2024-02,20000,4000,1000,2000\n1001,2024-03,20000,4000,,3000\n"},
};

} // namespace

TEST(BatchFormats, ChineseHeadingsGiveTheEnglishRows)
{
    for (const auto& c : SameRows) {
        const TRun english = RunFile(c.Kind, c.Paid, c.English);
        const TRun chinese = RunFile(c.Kind, c.Paid, c.Chinese);
        EXPECT_EQ(english.Summary.Rows, chinese.Summary.Rows) << c.Chinese;
        EXPECT_EQ(english.Summary.Total, chinese.Summary.Total) << c.Chinese;
        // The results and errors, after the input columns, whose number differs.
        const auto e = Rows(english.Text), z = Rows(chinese.Text);
        ASSERT_EQ(e.size(), z.size()) << c.Chinese;
        const std::size_t results =
            MakeBatchKind(c.Kind, *LawRules::InForce(*TMonth::Parse(c.Paid)))->Results().size();
        for (std::size_t i = 0; i < e.size(); ++i) {
            auto tail = [results](const std::string& line) {
                std::size_t at = line.size();
                for (std::size_t n = 0; n <= results; ++n)
                    at = line.rfind(',', at - 1);
                return line.substr(at);
            };
            EXPECT_EQ(tail(e[i]), tail(z[i])) << c.Chinese << " row " << i;
        }
    }
}

TEST(BatchFormats, AHeadingGivenTwiceNamesBoth)
{
    const std::pair<const char*, const char*> cases[] = {
        {"income,本期收入\n", "表头中“income”与“本期收入”都是income一栏，只能给出一个。"},
        {"本期收入,基本养老保险费,社保及公积金\n",
         "表头中“基本养老保险费”与“社保及公积金”都是golds一栏，只能给出一个。"},
        {"本期收入,golds,失业保险费\n", "表头中“golds”与“失业保险费”都是golds一栏，只能给出一个。"},
        {"本期收入,失业保险费, 失业保险费\n", "表头中“失业保险费”一栏出现了两次。"},
        {"income,居民,非居民\n", "表头中“居民”与“非居民”都是resident一栏，只能给出一个。"},
        {"income,INCOME\n", "表头中“income”一栏出现了两次。"},
        {"工号,月份,本期收入,专项附加扣除,累计子女教育\n",
         "表头中“专项附加扣除”与“累计子女教育”只能给出一个。"},
    };
    for (const auto& [header, message] : cases) {
        const char* kind = std::string(header).starts_with("工号") ? "withhold" : "wage";
        try {
            RunFile(kind, "2024-01", header);
            ADD_FAILURE() << header;
        } catch (const EBatchError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(BatchFormats, PartsThatCannotBeAddedRefuseTheirRow)
{
    const TRun r =
        RunFile("wage", "2015-06",
                "本期收入,基本养老保险费,住房公积金\n8000,abc,1\n8000,-1,2\n8000,1,\x01\n8000,,\n");
    EXPECT_EQ(Lines(r.Text),
              (std::vector<std::string>{
                  "本期收入,基本养老保险费,住房公积金,taxable_income,rate,deduct,tax,"
                  "income_after_tax,error",
                  "8000,abc,1,,,,,,“基本养老保险费”一栏的“abc”不是有效的金额（不可为负数）。",
                  "8000,-1,2,,,,,,“基本养老保险费”一栏的“-1”不是有效的金额（不可为负数）。",
                  "8000,1,\x01,,,,,,“住房公积金”一栏含有控制字符（0x01），无法读取。",
                  "8000,,,4500元,10%,105元,345,7655,",
              }));
}

TEST(BatchFormats, ACumulativeThatFallsIsRefused)
{
    const TRun r =
        RunFile("withhold", "2024-01",
                "工号,月份,本期收入,累计子女教育\n1,2024-01,20000,2000\n1,2024-02,20000,1000\n"
                "1,2024-03,20000,6000\n");
    const auto lines = Lines(r.Text);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[2].ends_with(",员工1：累计专项附加扣除1000元少于此前各月已扣除的2000元。"))
        << lines[2];
    // The refused month adds nothing; March's 6000 is 4000 more than January's.
    EXPECT_NE(lines[3].find(",40000,0,15000,0,6000,0,19000,"), std::string::npos) << lines[3];
    EXPECT_EQ(r.Summary.Refused, 1);
}

// A GB18030 file gives what its UTF-8 twin gives, in GB18030, and keeps
// every byte of the columns it passes through.
TEST(BatchFormats, Gb18030InAndOut)
{
    const std::string utf8 = "工号,姓名,本期收入,社保及公积金,是否外籍\r\n"
                             "1,张三,8000,1000,外籍\r\n"
                             "2,李四,3000,,\r\n"
                             "3,王五,x,,\r\n"
                             "4,\"赵,六\",10000,1000,国内\r\n";
    const std::string gb = Gb(utf8);
    ASSERT_NE(gb, utf8);
    for (const auto output : {TBatchOutput::Csv, TBatchOutput::Json}) {
        const TRun expected = RunFile("wage", "2015-06", utf8, output);
        for (const auto encoding :
             {std::optional<TTextEncoding>(), std::optional(TTextEncoding::Gb18030)}) {
            const TRun got = RunFile("wage", "2015-06", gb, output, encoding);
            EXPECT_EQ(output == TBatchOutput::Csv ? Utf8(got.Text) : got.Text, expected.Text);
            EXPECT_EQ(TBatchDriver::SummaryText(got.Summary),
                      TBatchDriver::SummaryText(expected.Summary));
        }
    }
    const std::string out = RunFile("wage", "2015-06", gb).Text;
    EXPECT_NE(out.find(Gb("1,张三,8000,1000,外籍,")), std::string::npos);
    EXPECT_NE(out.find(Gb("税前收入金额小于或等于3500元")), std::string::npos);

    // Told UTF-8, the GB18030 headings name no column.
    EXPECT_THROW(RunFile("wage", "2015-06", gb, TBatchOutput::Csv, TTextEncoding::Utf8),
                 EBatchError);
    // Told GB18030, an ASCII file gets its results in GB18030.
    EXPECT_EQ(
        Utf8(RunFile("wage", "2015-06", "income\n8000\n", TBatchOutput::Csv, TTextEncoding::Gb18030)
                 .Text),
        RunFile("wage", "2015-06", "income\n8000\n").Text);
}

// The whole file decides, not its first MiB: a name far down in GB18030.
TEST(BatchFormats, TheWholeFileTellsTheEncoding)
{
    std::string input = "name,income\n";
    while (input.size() < (std::size_t{3} << 20))
        input += "Zhang,8000\n";
    input += Gb("张三") + ",3000\n";
    const TRun r = RunFile("wage", "2015-06", input);
    EXPECT_TRUE(r.Text.ends_with(Gb("张三,3000,,,,,,税前收入金额小于或等于3500元，不必纳税。\n")));
    // A UTF-8 sequence across the 64 KiB chunks of the check is no error.
    std::string utf8 = "name,income\n";
    while (utf8.size() < (std::size_t{1} << 20) + 3)
        utf8 += "张,8000\n";
    utf8 += "张三,3000\n";
    EXPECT_NE(
        RunFile("wage", "2015-06", utf8).Text.find("张三,3000,,,,,,税前收入金额小于或等于3500元"),
        std::string::npos);
}

TEST(BatchFormats, Utf8Check)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"张三", 6},
        {"a\xC0\x80", 1},         // overlong
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"ab\xE5\xBC", 2},        // cut short
        {"\xD5\xC5\xC8\xFD", 0},  // 张三 in GB18030
        {"\xF0\x9F\x98\x80x", 5}, // beyond the BMP
    };
    for (const auto& [text, prefix] : cases)
        EXPECT_EQ(TextEncoding::Utf8Prefix(text), prefix) << text;
}
