// Workbooks through the payroll driver: what a cell gives, and what makes a
// workbook unusable. The workbooks are written part by part with minizip, so
// that the XML can be anything Excel or another program writes.

#include "MemoryFile.h"
#include "UBatchDriver.h"
#include "UBatchKinds.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using EBatchError = TBatchDriver::EBatchError;

const char* const Rels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)";
const char* const Workbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="工资" sheetId="1" r:id="rId1"/><sheet name="奖金" sheetId="2" r:id="rId2"/></sheets></workbook>)";

std::string Sheet(const std::string& rows)
{
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

std::string Strings(const std::string& items)
{
    return R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
           items + "</sst>";
}

// A workbook of the parts given, in a file of its own.
class TWorkbook
{
public:
    explicit TWorkbook(const std::map<std::string, std::string>& parts)
        : path(std::filesystem::temp_directory_path() /
               ("levora-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".xlsx"))
    {
        zipFile z = zipOpen(path.string().c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, text] : parts) {
            zipOpenNewFileInZip(z, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION);
            zipWriteInFileInZip(z, text.data(), static_cast<unsigned>(text.size()));
            zipCloseFileInZip(z);
        }
        zipClose(z, nullptr);
    }
    ~TWorkbook() { std::filesystem::remove(path); }

    std::filesystem::path path;
};

struct TRun
{
    std::string Text;
    TBatchDriver::TSummary Summary;
};

TRun RunBook(const std::filesystem::path& path, const std::string& sheet = {},
             const char* kind = "wage", const char* paid = "2015-06")
{
    std::FILE* in = std::fopen(path.string().c_str(), "rb");
    std::FILE* out = TemporaryFile();
    const auto rows = MakeBatchKind(kind, *LawRules::InForce(*TMonth::Parse(paid)));
    TRun r;
    try {
        r.Summary = TBatchDriver(*rows, TBatchOutput::Csv).RunWorkbook(in, sheet, out);
    } catch (...) {
        std::fclose(in);
        std::fclose(out);
        throw;
    }
    std::rewind(out);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
        r.Text.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    return r;
}

std::map<std::string, std::string> Parts(const std::string& sheet1, const std::string& strings,
                                         const std::string& sheet2 = Sheet(""))
{
    return {{"xl/workbook.xml", Workbook},
            {"xl/_rels/workbook.xml.rels", Rels},
            {"xl/sharedStrings.xml", Strings(strings)},
            {"xl/worksheets/sheet1.xml", Sheet(sheet1)},
            {"xl/worksheets/sheet2.xml", sheet2}};
}

} // namespace

TEST(BatchWorkbook, EveryKindOfCell)
{
    const TWorkbook book(Parts(
        // Shared, inline and rich strings; a number's binary artefact; a
        // formula's cached value; a missing cell; a row of blanks; a gap.
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>社保及公积金</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>8000.1000000000004</v></c><c r="C2"><v>1000</v></c></row>)"
        R"(<row r="3"><c r="A3" t="inlineStr"><is><r><t>Li</t></r><r><t xml:space="preserve"> Si</t></r></is></c><c r="B3"><f>B2*2</f><v>16000.200000000001</v></c></row>)"
        R"(<row r="4"><c r="A4" s="1"/><c r="B4" s="1"/></row>)"
        R"(<row r="6"><c r="A6" t="str"><f>"x"</f><v>Wang</v></c><c r="B6"><v>9E3</v></c><c r="C6" t="e"><v>#N/A</v></c></row>)"
        R"(<row r="7"><c t="b"><v>1</v></c><c><v>9000</v></c><c r="D7"><v>1</v></c></row>)",
        R"(<si><t>name</t></si><si><t>本期收入</t></si><si><r><t>Zh</t></r><r><t>ang</t></r><rPh><t>チャン</t></rPh></si>)"));
    const TRun r = RunBook(book.path);
    EXPECT_EQ(r.Text,
              "name,本期收入,社保及公积金,taxable_income,rate,deduct,tax,income_after_tax,error\n"
              "Zhang,8000.1,1000,3500.1元,10%,105元,245.01,6755.09,\n"
              "Li Si,16000.2,,12500.2元,25%,1005元,2120.05,13880.15,\n"
              "Wang,9000,#N/A,,,,,,社保及公积金数据无效，请重新输入。\n"
              ",,,,,,,,第7行有4个字段，与表头的3栏不符。\n")
        << r.Text;
    EXPECT_EQ(r.Summary.Rows, 4);
    EXPECT_EQ(r.Summary.Refused, 2);
}

TEST(BatchWorkbook, TheSheetByName)
{
    const TWorkbook book(
        Parts(R"(<row r="1"><c t="inlineStr"><is><t>income</t></is></c></row>)"
              R"(<row r="2"><c><v>8000</v></c></row>)",
              "",
              Sheet(R"(<row r="1"><c t="inlineStr"><is><t>income</t></is></c></row>)"
                    R"(<row r="2"><c><v>9000</v></c></row>)")));
    EXPECT_NE(RunBook(book.path).Text.find("\n8000,"), std::string::npos);
    EXPECT_NE(RunBook(book.path, "工资").Text.find("\n8000,"), std::string::npos);
    EXPECT_NE(RunBook(book.path, "奖金").Text.find("\n9000,"), std::string::npos);
    try {
        RunBook(book.path, "Sheet1");
        ADD_FAILURE();
    } catch (const EBatchError& e) {
        EXPECT_EQ(std::string(e.what()), "工作簿中没有名为“Sheet1”的工作表（有：工资、奖金）。");
    }
}

// A workbook that cannot be used as a whole is an error; one that breaks part
// way keeps the rows before and says where it stopped.
TEST(BatchWorkbook, MalformedWorkbooks)
{
    const std::string header = R"(<row r="1"><c t="inlineStr"><is><t>income</t></is></c></row>)";
    auto without = [&](const char* part) {
        auto p = Parts(header, "");
        p.erase(part);
        return p;
    };
    const std::pair<std::map<std::string, std::string>, const char*> unusable[] = {
        {{{"a.txt", "x"}}, "不是Excel工作簿（.xlsx）：其中没有xl/workbook.xml。"},
        {without("xl/worksheets/sheet1.xml"), "工作簿中没有工作表xl/worksheets/sheet1.xml。"},
        {without("xl/_rels/workbook.xml.rels"),
         "工作簿中找不到工作表的位置（xl/_rels/workbook.xml.rels）。"},
        {Parts("<row", ""), "工作簿中的xl/worksheets/sheet1.xml不是有效的XML（第1行："},
        {Parts("", ""), "输入中没有表头行。"},
    };
    for (const auto& [parts, message] : unusable) {
        const TWorkbook book(parts);
        try {
            RunBook(book.path);
            ADD_FAILURE() << message;
        } catch (const EBatchError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(message)) << e.what();
        }
    }
    {
        std::FILE* f = TemporaryFile();
        std::fputs("income\n8000\n", f);
        std::rewind(f);
        const auto rows = MakeBatchKind("wage", *LawRules::InForce(*TMonth::Parse("2015-06")));
        EXPECT_THROW(TBatchDriver(*rows, TBatchOutput::Csv).RunWorkbook(f, "", f), EBatchError);
        std::fclose(f);
    }

    const std::pair<const char*, const char*> broken[] = {
        {R"(<row r="2"><c><v>9000</v></c></row>)", "工作表第2行：第2行之后的行号“2”次序不对"},
        {R"(<row r="3"><c r="B3"><v>1</v></c><c r="A3"><v>8000</v></c></row>)",
         "工作表第3行：单元格“A3”的位置不对（次序颠倒或不在本行）"},
        {R"(<row r="3"><c r="A4"><v>8000</v></c></row>)",
         "工作表第3行：单元格“A4”的位置不对（次序颠倒或不在本行）"},
        {R"(<row r="3"><c t="s"><v>7</v></c></row>)", "工作表第3行：引用了不存在的共享字符串“7”"},
    };
    for (const auto& [rows, message] : broken) {
        // Row 2 comes before the break and stays.
        const TWorkbook book(
            Parts(header + R"(<row r="2"><c><v>8000</v></c></row>)" + std::string(rows), ""));
        const TRun r = RunBook(book.path);
        EXPECT_EQ(r.Summary.ReadError, message);
        EXPECT_EQ(r.Summary.StoppedAt,
                  std::string(message).find("第2行：") != std::string::npos ? 2 : 3)
            << message;
        EXPECT_EQ(r.Summary.Rows, 1);
        EXPECT_NE(r.Text.find("\n8000,4500元"), std::string::npos);
        EXPECT_EQ(r.Summary.ExitStatus(), 2);
    }
}

// The same payroll as CSV and as a workbook gives the same output, row for row.
TEST(BatchWorkbook, TheSameFiguresAsCsv)
{
    const std::pair<const char*, std::vector<std::vector<std::string>>> tables[] = {
        {"wage",
         {{"工号", "应发工资", "基本养老保险费", "住房公积金", "是否外籍"},
          {"1", "8000.5", "640", "360.25", ""},
          {"2", "3000", "", "", "1"},
          {"3", "abc", "", "", ""},
          {"4", "12345.67", "1000", "", "外籍"}}},
        {"withhold",
         {{"工号", "所得期间", "本期收入", "累计子女教育", "其他"},
          {"1001", "2024-01", "20000", "2000", "100"},
          {"1002", "2024-01", "9000", "", ""},
          {"1001", "2024-02", "20000", "1000", ""},
          {"1001", "2024-03", "20000", "4000", "50.5"}}},
    };
    for (const auto& [kind, table] : tables) {
        std::string csv, rows;
        for (std::size_t r = 0; r < table.size(); ++r) {
            rows += "<row r=\"" + std::to_string(r + 1) + "\">";
            for (std::size_t c = 0; c < table[r].size(); ++c) {
                const std::string& cell = table[r][c];
                csv += (c ? "," : "") + cell;
                const bool number =
                    !cell.empty() && cell.find_first_not_of("0123456789.") == std::string::npos;
                if (number)
                    rows += "<c><v>" + cell + "</v></c>";
                else if (!cell.empty())
                    rows += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
                else
                    rows += "<c/>";
            }
            rows += "</row>";
            csv += "\n";
        }
        const TWorkbook book(Parts(rows, ""));
        std::FILE* in = TemporaryFile();
        std::fputs(csv.c_str(), in);
        std::rewind(in);
        std::FILE* out = TemporaryFile();
        const auto computer = MakeBatchKind(kind, *LawRules::InForce(*TMonth::Parse("2024-01")));
        const auto summary = TBatchDriver(*computer, TBatchOutput::Csv).Run(in, out);
        std::rewind(out);
        std::string expected;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
            expected.append(buf, n);
        std::fclose(in);
        std::fclose(out);
        const TRun r = RunBook(book.path, "", kind, "2024-01");
        EXPECT_EQ(r.Text, expected) << kind;
        EXPECT_EQ(TBatchDriver::SummaryText(r.Summary), TBatchDriver::SummaryText(summary));
    }
}

// A month typed into Excel is a date: a cell whose style shows a date gives
// it as 2024-01-01 (with the time where it has one), in either date system,
// and withholding takes it as its month; other numbers stay numbers.
TEST(BatchWorkbook, DatesAsTheyAreShown)
{
    const std::string styles =
        R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="2"><numFmt numFmtId="176" formatCode="yyyy\-mm"/><numFmt numFmtId="177" formatCode="&quot;day&quot;0.00"/></numFmts>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
        R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="176"/><xf numFmtId="57"/><xf numFmtId="177"/><xf numFmtId="22"/></cellXfs></styleSheet>)";
    const std::string header =
        R"(<row r="1"><c t="inlineStr"><is><t>工号</t></is></c><c t="inlineStr"><is><t>所得期间</t></is></c><c t="inlineStr"><is><t>本期收入</t></is></c></row>)";
    auto row = [](int r, const char* month, int style) {
        const std::string n = std::to_string(r);
        return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1001</v></c><c r=\"B" + n + "\" s=\"" +
               std::to_string(style) + "\"><v>" + month + "</v></c><c r=\"C" + n +
               "\"><v>20000</v></c></row>";
    };
    auto parts = Parts(header + row(2, "45292", 1) + row(3, "45323", 2) + row(4, "45352.75", 4) +
                           row(5, "45383", 3) + row(6, "45413", 0),
                       "");
    parts["xl/styles.xml"] = styles;
    const TWorkbook book(parts);
    const TRun r = RunBook(book.path, "", "withhold", "2024-01");
    EXPECT_NE(r.Text.find("\n1001,2024-01-01,20000,"), std::string::npos) << r.Text;
    EXPECT_NE(r.Text.find("\n1001,2024-02-01,20000,"), std::string::npos);
    EXPECT_NE(r.Text.find("\n1001,2024-03-01 18:00:00,"), std::string::npos);
    EXPECT_NE(r.Text.find("\n1001,45383,"), std::string::npos); // "day"0.00 shows no date
    EXPECT_NE(r.Text.find("\n1001,45413,"), std::string::npos);
    EXPECT_EQ(r.Summary.Refused, 3) << r.Text; // a time of day, and two bare numbers

    // The serial numbers at the 1900 system's edges, and the 1904 system.
    const std::pair<const char*, const char*> dates[] = {
        {"1", "1900-01-01"},     {"59", "1900-02-28"},      {"61", "1900-03-01"},
        {"45292", "2024-01-01"}, {"2958465", "9999-12-31"}, {"0.5", "0.5"},
    };
    for (const auto& [serial, shown] : dates) {
        auto p = Parts(
            R"(<row r="1"><c t="inlineStr"><is><t>d</t></is></c><c t="inlineStr"><is><t>income</t></is></c></row>)"
            R"(<row r="2"><c r="A2" s="1"><v>)" +
                std::string(serial) + R"(</v></c><c r="B2"><v>8000</v></c></row>)",
            "");
        p["xl/styles.xml"] = styles;
        EXPECT_NE(RunBook(TWorkbook(p).path).Text.find("\n" + std::string(shown) + ",8000,"),
                  std::string::npos)
            << serial;
    }
    auto p = Parts(
        R"(<row r="1"><c t="inlineStr"><is><t>d</t></is></c><c t="inlineStr"><is><t>income</t></is></c></row>)"
        R"(<row r="2"><c s="1"><v>43830</v></c><c><v>8000</v></c></row>)",
        "");
    p["xl/styles.xml"] = styles;
    p["xl/workbook.xml"] = std::string(Workbook).insert(std::string(Workbook).find("<sheets>"),
                                                        R"(<workbookPr date1904="1"/>)");
    EXPECT_NE(RunBook(TWorkbook(p).path).Text.find("\n2024-01-01,"), std::string::npos);
}
