// Payrolls written as workbooks: the rows and figures the CSV output has, as
// numbers where they are figures, and nothing left behind when a run fails.

#include "MemoryFile.h"
#include "UBatchDriver.h"
#include "UBatchFile.h"
#include "UBatchKinds.h"
#include "UConsole.h"
#include "UCsvReader.h"
#include "UTextEncoding.h"
#include "UXlsxReader.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string Utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// A directory of the test's own, removed with what is left in it.
class TFolder
{
public:
    TFolder()
        : path(fs::temp_directory_path() /
               ("levora-out-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        fs::create_directories(path);
    }
    ~TFolder() { fs::remove_all(path); }

    // As UTF-8, which the program takes on Windows too.
    std::string File(const std::string& name) const { return Utf8(path / fs::u8path(name)); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path))
            names.push_back(Utf8(e.path().filename()));
        return names;
    }

    fs::path path;
};

struct TOutcome
{
    int Status = 0;
    std::string Out, Err;
};

TOutcome RunTo(const std::string& kind, const std::string& paid, const std::string& input,
               const std::string& output, TBatchOutput form = TBatchOutput::Csv,
               std::optional<TTextEncoding> encoding = std::nullopt)
{
    const TMemoryFile in(input), out, err;
    TCliIo io(in.Get(), out.Get(), err.Get());
    const auto rows = MakeBatchKind(kind, *LawRules::InForce(*TMonth::Parse(paid)));
    TOutcome o;
    o.Status = RunBatchFile(TBatchDriver(*rows, form, encoding), "-", io, {}, output);
    o.Out = out.Text();
    o.Err = err.Text();
    return o;
}

Rows ReadBook(const std::string& path, const std::string& sheet = {})
{
    std::FILE* f = TConsole::OpenForReading(path);
    EXPECT_NE(f, nullptr) << path;
    Rows rows;
    if (!f)
        return rows;
    try {
        TXlsxReader reader(f, sheet);
        TCsvRecord rec;
        if (reader.Header(rec))
            do
                rows.push_back(rec.Fields);
            while (reader.Next(rec));
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
    }
    std::fclose(f);
    return rows;
}

// One part of the zip, as it is.
std::string Part(const std::string& path, const char* name)
{
    const auto narrow = TConsole::NarrowName(path);
    unzFile z = narrow ? unzOpen(narrow->c_str()) : nullptr;
    std::string text;
    if (z && unzLocateFile(z, name, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[65536];
        for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        unzCloseCurrentFile(z);
    }
    if (z)
        unzClose(z);
    return text;
}

Rows ParseCsv(const std::string& text)
{
    const TMemoryFile f(text);
    TCsvReader reader(f.Get());
    TCsvRecord rec;
    Rows rows;
    if (reader.Header(rec))
        do
            rows.push_back(rec.Fields);
        while (reader.Next(rec));
    return rows;
}

// A CSV result as the workbook's number shows it: "15000元" 15000, "20%" 0.2.
std::string AsNumber(std::string text)
{
    double scale = 1;
    if (text.ends_with("%")) {
        text.pop_back();
        scale = 0.01;
    } else if (text.ends_with("元")) {
        text.resize(text.size() - std::string("元").size());
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end)
        return text;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v * scale);
    return buf;
}

} // namespace

// The rows of the CSV output, in their order, with the same figures, whether
// the payroll came as UTF-8 or GB18030; the summary sheet says what stderr says.
TEST(WorkbookOutput, TheRowsAndFiguresOfTheCsv)
{
    const struct
    {
        const char* Kind;
        const char* Paid;
        std::string Input;
    } payrolls[] = {
        {"wage", "2015-06",
         "工号,应发工资,社保及公积金,姓名\n001,8000.10,1000,张三\n2,abc,,李四\n3,5428.39,0,\"王,"
         "五\"\n"},
        {"wage", "2019-03", "id,income,golds,resident\n1,20000,2000,非居民\n2,20000,2000,\n"},
        {"bonus", "2024-12", "id,bonus\n1,36000\n2,36000.01\n3,-5\n"},
        {"withhold", "2024-01",
         "工号,所得期间,本期收入,累计子女教育\n1001,2024-01,20000,2000\n1002,2024-01,9000,\n"
         "1001,2024-02,20000,4000\n"},
    };
    for (const auto& p : payrolls)
        for (bool gb : {false, true}) {
            std::string input = p.Input;
            if (gb) {
                ASSERT_TRUE(TextEncoding::Utf8ToGb18030(p.Input, input));
            }
            const TOutcome csv = RunTo(p.Kind, p.Paid, p.Input, {});
            const TFolder dir;
            const std::string path = dir.File("结果.xlsx");
            const TOutcome book = RunTo(p.Kind, p.Paid, input, path);
            EXPECT_EQ(book.Status, csv.Status) << p.Input;
            EXPECT_EQ(book.Err, csv.Err);
            EXPECT_EQ(book.Out, "");

            const Rows expected = ParseCsv(csv.Out);
            const Rows got = ReadBook(path);
            ASSERT_EQ(got.size(), expected.size()) << p.Input;
            const std::size_t inputs = ParseCsv(p.Input)[0].size();
            for (std::size_t r = 0; r < got.size(); ++r) {
                ASSERT_LE(got[r].size(), expected[r].size());
                for (std::size_t c = 0; c < expected[r].size(); ++c) {
                    const std::string cell = c < got[r].size() ? got[r][c] : "";
                    const bool result = r > 0 && c >= inputs && c + 1 < expected[r].size();
                    const std::string want = result                ? AsNumber(expected[r][c])
                                             : r > 0 && c < inputs ? AsNumber(expected[r][c])
                                                                   : expected[r][c];
                    // An input's text that reads as a number is one; "001" is not.
                    EXPECT_EQ(cell, want == "1" && expected[r][c] == "001" ? "001" : want)
                        << "row " << r << " column " << c << " of " << p.Input;
                }
            }

            const Rows summary = ReadBook(path, "汇总");
            ASSERT_EQ(summary.size(), 5u);
            EXPECT_EQ(summary[1],
                      (std::vector<std::string>{"行数", std::to_string(got.size() - 1)}));
            EXPECT_NE(csv.Err.find("税额合计" + summary[4][1] + "。"), std::string::npos)
                << csv.Err;
        }
}

// What kind of cell each figure becomes, and how the sheet looks.
TEST(WorkbookOutput, CellsAndLayout)
{
    const TFolder dir;
    const std::string path = dir.File("out.xlsx");
    const TOutcome o = RunTo("wage", "2019-03",
                             "id,income,golds,resident\n"
                             "001,20000.10,2000,非居民\n"
                             "123456789012,123456789012,0,非居民\n"
                             "9,1234567890123.45,0,非居民\n"
                             "10,12345678901234.56,0,非居民\n",
                             path);
    ASSERT_EQ(o.Status, 0) << o.Err;
    const std::string sheet = Part(path, "xl/worksheets/sheet1.xml");
    const std::string styles = Part(path, "xl/styles.xml");
    const std::string workbook = Part(path, "xl/workbook.xml");
    EXPECT_NE(sheet.find(R"(state="frozen")"), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(workbook.find(R"(name="计算结果")"), std::string::npos);
    EXPECT_NE(workbook.find(R"(name="汇总")"), std::string::npos);
    const char* cells[] = {
        R"(<c r="A1" s="1" t="inlineStr"><is><t>id</t></is></c>)", // bold heading
        R"(<c r="A2" t="inlineStr"><is><t>001</t></is></c>)",      // leading zero kept
        R"(<c r="B2"><v>20000.1</v></c>)",
        R"(<c r="E2"><v>15000.1</v></c>)",   // 15000.1元
        R"(<c r="F2" s="2"><v>0.2</v></c>)", // 20%, shown as a percentage
        R"(<c r="H2"><v>1590.02</v></c>)",
        R"(<c r="J2")",                                   // no error: no cell
        R"(<c r="A3" s="3"><v>123456789012</v></c>)",     // all its digits shown
        R"(<c r="H3" s="4"><v>55555537645.4</v></c>)",    // "0.0"
        R"(<c r="B4" s="5"><v>1234567890123.45</v></c>)", // 15 digits: still exact, "0.00"
        // 16 significant digits, which a number cell would round.
        R"(<c r="B5" t="inlineStr"><is><t>12345678901234.56</t></is></c>)",
        R"(<c r="E5" t="inlineStr"><is><t>12345678896234.56元</t></is></c>)",
        R"(<c r="H5" s="5"><v>5555555488145.55</v></c>)",
    };
    for (const char* cell : cells)
        if (std::string(cell) == R"(<c r="J2")")
            EXPECT_EQ(sheet.find(cell), std::string::npos);
        else
            EXPECT_NE(sheet.find(cell), std::string::npos) << cell << "\n" << sheet;
}

// A run that fails writes nothing: not the file, not a partial one, and a file
// already there stays as it was.
TEST(WorkbookOutput, NothingHalfWritten)
{
    const std::string wide = [] {
        std::string header = "income";
        for (int i = 0; i < 16400; ++i)
            header += ",c" + std::to_string(i);
        return header + "\n8000\n";
    }();
    const struct
    {
        std::string Input;
        TBatchOutput Form;
        std::optional<TTextEncoding> Encoding;
        const char* Message;
    } cases[] = {
        {"income\n8000\n", TBatchOutput::Json, {}, "Excel工作簿（.xlsx）只写出CSV的各栏"},
        {"", TBatchOutput::Csv, {}, "输入中没有表头行。"},
        {"income,name\n8000,\xff\xfe\n", TBatchOutput::Csv, TTextEncoding::Utf8,
         "无法写出结果：第2行有既非UTF-8也非GB18030的字节"},
        {"income,name\n8000," + std::string(40000, 'x') + "\n",
         TBatchOutput::Csv,
         {},
         "无法写出结果：第2行有一栏超过32767个字符"},
        {wide, TBatchOutput::Csv, {}, "无法写出结果：工作表最多16384栏"},
    };
    for (const auto& c : cases) {
        const TFolder dir;
        const std::string path = dir.File("工资.xlsx");
        std::ofstream(fs::u8path(path)) << "before";
        const TOutcome o = RunTo("wage", "2015-06", c.Input, path, c.Form, c.Encoding);
        EXPECT_EQ(o.Status, 2) << c.Message;
        EXPECT_TRUE(o.Err.starts_with(c.Message)) << o.Err;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"工资.xlsx"});
        std::ifstream kept(fs::u8path(path));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "before");
    }
    // A place that cannot be written is found before the rows are computed.
    const TOutcome o = RunTo("wage", "2015-06", "income\n8000\n", "/nonexistent/out.xlsx");
    EXPECT_EQ(o.Status, 2);
    EXPECT_EQ(o.Err, "无法写出结果：/nonexistent/out.xlsx.part\n");
}
