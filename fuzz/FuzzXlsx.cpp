// libFuzzer target for the workbook reader: each input is the XML of a
// worksheet, put into a workbook with minizip and read row by row:
// - reading raises nothing but EMalformed, and only after the rows before;
// - the rows come on strictly increasing row numbers, never more of them than
//   the XML has row elements (none invented, none read twice);
// - a row has at most the header's fields unless marked with too many;
// - reading the same workbook twice gives the same rows.

#include "UXlsxReader.h"

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const Parts[][2] = {
    {"xl/workbook.xml",
     R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
     R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
    {"xl/sharedStrings.xml",
     "<sst><si><t>income</t></si><si><r><t>a</t></r><r><t>b</t></r></si></sst>"},
    // Style 1 shows a date, so that serial numbers become dates.
    {"xl/styles.xml", R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
};

void Add(zipFile z, const char* name, const std::string& text)
{
    zipOpenNewFileInZip(z, name, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0); // stored
    zipWriteInFileInZip(z, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(z);
}

[[noreturn]] void Fail(const char* what)
{
    std::cerr << "xlsx invariant broken: " << what << '\n';
    std::abort();
}

struct TRead
{
    std::vector<TCsvRecord> Rows;
    std::string Error;
};

TRead Read(const std::string& path)
{
    TRead r;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    try {
        TXlsxReader reader(in, "");
        TCsvRecord rec;
        if (reader.Header(rec)) {
            const std::size_t columns = rec.Fields.size();
            r.Rows.push_back(rec);
            while (reader.Next(rec)) {
                if (rec.Fields.size() > columns && rec.Problem != TCsvRecord::TProblem::FieldCount)
                    Fail("more fields than the header's, unmarked");
                if (rec.Line <= r.Rows.back().Line)
                    Fail("row numbers not increasing");
                r.Rows.push_back(rec);
            }
        }
    } catch (const TRecordReader::EMalformed& e) {
        r.Error = e.what();
    }
    std::fclose(in);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path =
        "/tmp/levora-fuzz-xlsx-" + std::to_string(static_cast<long>(getpid())) + ".xlsx";
    const std::string sheet(reinterpret_cast<const char*>(data), size);
    zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& p : Parts)
        Add(z, p[0], p[1]);
    Add(z, "xl/worksheets/sheet1.xml", sheet);
    zipClose(z, nullptr);

    const TRead first = Read(path), second = Read(path);
    std::size_t rowElements = 0;
    for (std::size_t at = 0; (at = sheet.find("row", at)) != std::string::npos; ++at)
        ++rowElements;
    if (first.Rows.size() > rowElements)
        Fail("more rows than row elements");
    if (first.Error != second.Error || first.Rows.size() != second.Rows.size())
        Fail("two readings differ");
    for (std::size_t i = 0; i < first.Rows.size(); ++i)
        if (first.Rows[i].Fields != second.Rows[i].Fields ||
            first.Rows[i].Line != second.Rows[i].Line)
            Fail("two readings differ");
    std::remove(path.c_str());
    return 0;
}
