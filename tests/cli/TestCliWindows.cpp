// levora-tax-cli as another Windows program sees it: a Unicode command line,
// standard input, output and error on pipes, and the exit code.

#include <gtest/gtest.h>

#include <windows.h>

#ifdef LEVORA_XLSX
#include <zip.h>
// After zip.h, whose zlib it needs.
#include <iowin32.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Status is the child's exit code; Out and Err are its raw stdout and stderr bytes.
struct TRun
{
    DWORD Status = 0;
    std::string Out, Err;
};

// Builds a path in the test executable's own directory. If no separator is found, npos + 1 wraps
// to 0 and fileName is returned alone.
std::wstring Beside(const std::wstring& fileName)
{
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + fileName;
}

std::string ReadAll(HANDLE h)
{
    std::string text;
    char buf[4096];
    DWORD n = 0;
    // The loop ends when ReadFile fails, which is what happens on a pipe once every write end is
    // closed, or when it reads zero bytes.
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        text.append(buf, n);
    return text;
}

// args: the command line after the program's name.
TRun RunCli(const std::wstring& args, const std::string& input = {})
{
    // All six handles are created inheritable, then the parent's three ends are made
    // non-inheritable. If the child inherited inWrite, its stdin would never reach end of file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
    EXPECT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
    EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 0));
    EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inherit, 0));
    for (HANDLE ours : {inWrite, outRead, errRead})
        SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = inRead;
    si.hStdOutput = outWrite;
    si.hStdError = errWrite;
    const std::wstring program = Beside(L"levora-tax-cli.exe");
    // CreateProcessW may modify lpCommandLine, hence the non-const string's data(). The program
    // path is quoted in case it contains spaces.
    std::wstring commandLine = L"\"" + program + L"\" " + args;
    PROCESS_INFORMATION pi{};
    TRun r;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &si, &pi)) {
        ADD_FAILURE() << "cannot start levora-tax-cli.exe: " << GetLastError();
        return r;
    }
    // The parent closes the child's ends, so its reads see end of file once the child exits.
    CloseHandle(inRead);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    // Feeding stdin and draining stderr on their own threads, while stdout is read here, keeps a
    // full pipe buffer from stalling either process.
    std::thread writer([&] {
        DWORD written = 0;
        WriteFile(inWrite, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        CloseHandle(inWrite);
    });
    std::thread errReader([&] { r.Err = ReadAll(errRead); });
    r.Out = ReadAll(outRead);
    writer.join();
    errReader.join();
    // Waiting only after both pipes are drained means the exit code is final.
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &r.Status);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(outRead);
    CloseHandle(errRead);
    return r;
}

std::string Read(const std::wstring& file)
{
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    // If the file cannot be opened, both iterators compare equal and the result is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::wstring& file)
{
    return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// UTF-8 text in GBK, code page 936, which holds what these tests write as
// GB18030 does.
std::string Gbk(const std::string& utf8)
{
    // Each conversion runs twice, first to size the buffer and then to fill it. Explicit lengths
    // keep any terminator out of the result.
    const int wide =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), wide);
    const int n = WideCharToMultiByte(936, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(936, 0, w.data(), wide, out.data(), n, nullptr, nullptr);
    return out;
}

#ifdef LEVORA_XLSX
// A workbook of one sheet named 工资 with the rows given, written part by part
// through minizip's wide-character Windows file functions.
void WriteWorkbook(const std::wstring& file, const std::string& rows)
{
    // The parts are: the workbook naming the sheet, its relationship to sheet1.xml, and the sheet
    // itself holding the given rows.
    const std::pair<const char*, std::string> parts[] = {
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="工资" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             rows + "</sheetData></worksheet>"},
    };
    zlib_filefunc64_def io;
    // The W file functions make minizip open the wide path given below rather than a narrow one.
    fill_win32_filefunc64W(&io);
    zipFile z = zipOpen2_64(file.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, text] : parts) {
        zipOpenNewFileInZip(z, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(z, text.data(), static_cast<unsigned>(text.size()));
        zipCloseFileInZip(z);
    }
    // zipClose writes the archive's central directory; until then the file is not a readable zip.
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}
#endif

} // namespace

TEST(CliWindows, PrintsUtf8ToAPipe)
{
    // Through a pipe the output has CR LF line ends and still begins with the law line, which is
    // kept here.
    const TRun r = RunCli(L"wage --law 2011 8000 1000");
    EXPECT_EQ(r.Status, 0u);
    EXPECT_EQ(r.Out,
              "适用税法：2011年9月1日至2018年9月30日，起征额3500元（外籍人士4800元），国内人士\r\n"
              "收入金额：8000元\r\n社保及公积金：1000元\r\n起征额：3500元\r\n"
              "应纳税所得额：3500元\r\n适用税率：10%\r\n速算扣除数：105元\r\n"
              "应纳税额：245\r\n税后收入：6755\r\n");
}

// The C runtime's argv would pass them through the ANSI code page, which turns
// a full-width digit into an ASCII one and drops what it cannot hold.
TEST(CliWindows, ReadsTheArgumentsAsUnicode)
{
    // Full-width digits and Chinese characters, each refused as invalid data, show the argument
    // arrived as Unicode rather than being mapped to ASCII digits. The last case shows the refusal
    // path itself works with plain digits.
    struct
    {
        const wchar_t* Args;
        DWORD Status;
        const char* Err;
    } cases[] = {
        {L"wage --law 2011 \xff18\xff10\xff10\xff10 1000", 1,
         "税前收入金额数据无效，请重新输入。\r\n"},
        {L"wage --law 2011 8000 \xff11\xff10\xff10\xff10", 1,
         "社保及公积金数据无效，请重新输入。\r\n"},
        {L"wage --law 2011 8000 \x4e00\x5343", 1, "社保及公积金数据无效，请重新输入。\r\n"},
        {L"wage --law 2011 3500 0", 1, "税前收入金额小于或等于3500元，不必纳税。\r\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunCli(c.Args);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, c.Err);
    }
}

TEST(CliWindows, RefusesWrongUsageWithStatus2)
{
    const TRun r = RunCli(L"wages 8000");
    EXPECT_EQ(r.Status, 2u);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err, "");
}

// No CR LF translation either way, and Ctrl+Z is a byte like any other.
TEST(CliWindows, BatchPassesTheBytesThrough)
{
    // The header has a UTF-8 name column, the rows end in CR LF, one field is a lone Ctrl+Z byte,
    // and one quoted field holds a bare LF. Row 3: 10000 − 3500 = 6500 at 20%, so 1300 − 555 =
    // 745, and 345 + 745 = 1090.
    const std::string in =
        "id,\xe5\xa7\x93\xe5\x90\x8d,income\r\n1,\xe5\xbc\xa0\xe4\xb8\x89,8000\r\n"
        "2,\x1a,3500\r\n3,\"a\nb\",10000\r\n";
    const TRun r = RunCli(L"batch --law 2011 wage -", in);
    EXPECT_EQ(r.Status, 1u);
    EXPECT_EQ(r.Out, "id,姓名,income,taxable_income,rate,deduct,tax,income_after_tax,error\r\n"
                     "1,张三,8000,4500元,10%,105元,345,7655,\r\n"
                     "2,\x1a,3500,,,,,,税前收入金额小于或等于3500元，不必纳税。\r\n"
                     "3,\"a\nb\",10000,6500元,20%,555元,745,9255,\r\n");
    EXPECT_EQ(r.Err, "共3行，其中1行被拒绝；1行跨越多行（引号内含换行）；税额合计1090。\r\n");
}

TEST(CliWindows, BatchOpensAFileWithAChineseName)
{
    const std::wstring file = Beside(L"\x5de5\x8d44-windows-test.csv"); // 工资
    std::ofstream(std::filesystem::path(file), std::ios::binary) << "income,golds\n8000,1000\n";
    const TRun r = RunCli(L"batch --law 2011 wage \"" + file + L"\"");
    DeleteFileW(file.c_str());
    EXPECT_EQ(r.Status, 0u) << r.Err;
    // The rows here end in LF because the input's did. The CR LF rows above come from CR LF input,
    // while stderr always gets CR LF.
    EXPECT_EQ(r.Out, "income,golds,taxable_income,rate,deduct,tax,income_after_tax,error\n"
                     "8000,1000,3500元,10%,105元,245,6755,\n");
}

// GBK in, GBK out: the input columns as they were, the results and messages
// converted; through files with Chinese names.
TEST(CliWindows, BatchWritesGb18030ForGb18030)
{
    const std::wstring in = Beside(L"\x5de5\x8d44-gbk-in.csv");   // 工资
    const std::wstring out = Beside(L"\x7ed3\x679c-gbk-out.csv"); // 结果
    // 应发工资 serves as the income column. The output keeps the GBK bytes of the input columns and
    // writes the results and the refusal message in GBK as well.
    std::ofstream(std::filesystem::path(in), std::ios::binary)
        << Gbk("工号,应发工资,姓名\r\n1,8000,张三\r\n2,abc,李四\r\n");
    const TRun r = RunCli(L"batch --law 2011 wage -o \"" + out + L"\" \"" + in + L"\"");
    const std::string written = Read(out);
    DeleteFileW(in.c_str());
    DeleteFileW(out.c_str());
    EXPECT_EQ(r.Status, 1u) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(written,
              Gbk("工号,应发工资,姓名,taxable_income,rate,deduct,tax,income_after_tax,error\r\n"
                  "1,8000,张三,4500元,10%,105元,345,7655,\r\n"
                  "2,abc,李四,,,,,,税前收入金额数据无效，请重新输入。\r\n"));
}

#ifdef LEVORA_XLSX
TEST(CliWindows, BatchReadsAWorkbookWithAChineseName)
{
    const std::wstring book = Beside(L"\x5de5\x8d44-read.xlsx"); // 工资
    // The header row uses inline strings and the data row plain numeric values. Social security
    // 1000 gives 3500 taxable and a tax of 245.
    WriteWorkbook(
        book,
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>工号</t></is></c>)"
        R"(<c r="B1" t="inlineStr"><is><t>应发工资</t></is></c>)"
        R"(<c r="C1" t="inlineStr"><is><t>社保及公积金</t></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>8000</v></c><c r="C2"><v>1000</v></c></row>)");
    // The sheet name is passed on the wide command line.
    const TRun r = RunCli(L"batch --law 2011 --sheet \x5de5\x8d44 wage \"" + book + L"\"");
    DeleteFileW(book.c_str());
    EXPECT_EQ(r.Status, 0u) << r.Err;
    EXPECT_EQ(r.Out,
              "工号,应发工资,社保及公积金,taxable_income,rate,deduct,tax,income_after_tax,error\n"
              "1,8000,1000,3500元,10%,105元,245,6755,\n");
}

// -o to a workbook with a Chinese name, which the program then reads back.
TEST(CliWindows, BatchWritesAWorkbookWithAChineseName)
{
    const std::wstring in = Beside(L"\x5de5\x8d44-to-book.csv");  // 工资
    const std::wstring book = Beside(L"\x5de5\x8d44\x8868.xlsx"); // 工资表
    std::ofstream(std::filesystem::path(in), std::ios::binary)
        << "id,income,golds\n1,8000,1000\n2,abc,\n";
    // The abc row is refused, so the status is 1 and only 245 is totalled. The workbook must be
    // complete, with no .part file left over.
    const TRun written = RunCli(L"batch --law 2011 wage -o \"" + book + L"\" \"" + in + L"\"");
    DeleteFileW(in.c_str());
    EXPECT_EQ(written.Status, 1u) << written.Err;
    EXPECT_EQ(written.Out, "");
    EXPECT_EQ(written.Err, "共2行，其中1行被拒绝；税额合计245。\r\n");
    EXPECT_FALSE(Exists(book + L".part"));

    // Its columns come back with the results of the second run after them.
    const TRun read = RunCli(L"batch --law 2011 wage \"" + book + L"\"");
    DeleteFileW(book.c_str());
    EXPECT_EQ(read.Status, 1u) << read.Err;
    // This is the text after the first newline, starting at the first data row.
    const std::string firstRow = read.Out.substr(read.Out.find('\n') + 1);
    EXPECT_EQ(read.Out.rfind("id,income,golds,taxable_income,", 0), 0u) << read.Out;
    EXPECT_EQ(firstRow.rfind("1,8000,1000,", 0), 0u) << read.Out;
    EXPECT_NE(firstRow.find(",3500元,10%,105元,245,6755,\n"), std::string::npos) << read.Out;
}
#endif
