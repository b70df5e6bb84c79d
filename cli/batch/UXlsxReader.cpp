#include "UXlsxReader.h"

#include <expat.h>
#include <unzip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using EMalformed = TRecordReader::EMalformed;

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

// minizip on a FILE the caller opened (so that Windows paths in UTF-8 work)
// and closes.
voidpf OpenFile(voidpf, const void* file, int)
{
    return const_cast<void*>(file);
}
uLong ReadFile(voidpf, voidpf f, void* buf, uLong size)
{
    return static_cast<uLong>(std::fread(buf, 1, size, static_cast<std::FILE*>(f)));
}
uLong WriteFile(voidpf, voidpf, const void*, uLong)
{
    return 0;
}
ZPOS64_T TellFile(voidpf, voidpf f)
{
#ifdef _WIN32
    return static_cast<ZPOS64_T>(_ftelli64(static_cast<std::FILE*>(f)));
#else
    return static_cast<ZPOS64_T>(ftello(static_cast<std::FILE*>(f)));
#endif
}
long SeekFile(voidpf, voidpf f, ZPOS64_T offset, int origin)
{
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR   ? SEEK_CUR
                       : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END
                                                          : SEEK_SET;
#ifdef _WIN32
    return _fseeki64(static_cast<std::FILE*>(f), static_cast<__int64>(offset), whence);
#else
    return fseeko(static_cast<std::FILE*>(f), static_cast<off_t>(offset), whence);
#endif
}
int CloseFile(voidpf, voidpf)
{
    return 0;
}
int ErrorFile(voidpf, voidpf f)
{
    return std::ferror(static_cast<std::FILE*>(f));
}

// Element and attribute names without their prefix ("x:row" is row). Expat's
// namespace processing, which would build "uri|row" for every element, costs
// a fifth of the reading and tells nothing more here.
std::string_view Local(const XML_Char* name)
{
    const std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const XML_Char* Attribute(const XML_Char** atts, std::string_view local, bool namespaced = false)
{
    for (; *atts; atts += 2) {
        const std::string_view n(atts[0]);
        if (Local(atts[0]) == local && (n.find(':') != std::string_view::npos) == namespaced)
            return atts[1];
    }
    return nullptr;
}

// Runs a whole part of the zip through expat with the handlers given.
class TXmlPart
{
public:
    using TStart = std::function<void(std::string_view, const XML_Char**)>;
    using TEnd = std::function<void(std::string_view)>;
    using TText = std::function<void(std::string_view)>;

    TXmlPart(TStart start, TEnd end, TText text)
        : parser(XML_ParserCreate(nullptr)), start(std::move(start)), end(std::move(end)),
          text(std::move(text))
    {
        if (!parser)
            throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(
            parser,
            [](void* self, const XML_Char* name, const XML_Char** atts) {
                static_cast<TXmlPart*>(self)->start(Local(name), atts);
            },
            [](void* self, const XML_Char* name) {
                static_cast<TXmlPart*>(self)->end(Local(name));
            });
        XML_SetCharacterDataHandler(parser, [](void* self, const XML_Char* s, int len) {
            static_cast<TXmlPart*>(self)->text(std::string_view(s, static_cast<std::size_t>(len)));
        });
    }
    ~TXmlPart() { XML_ParserFree(parser); }
    TXmlPart(const TXmlPart&) = delete;
    TXmlPart& operator=(const TXmlPart&) = delete;

    // Feeds the bytes; raises EMalformed naming the part.
    void Feed(const char* bytes, std::size_t size, bool last, const std::string& part)
    {
        if (XML_Parse(parser, bytes, static_cast<int>(size), last) == XML_STATUS_ERROR)
            throw EMalformed("工作簿中的" + part + "不是有效的XML（第" +
                             std::to_string(XML_GetCurrentLineNumber(parser)) + "行：" +
                             XML_ErrorString(XML_GetErrorCode(parser)) + "）");
    }

private:
    XML_Parser parser;
    TStart start;
    TEnd end;
    TText text;
};

bool Locate(unzFile zip, const std::string& name)
{
    // Case ignored, as Excel itself does.
    return unzLocateFile(zip, name.c_str(), 2) == UNZ_OK;
}

// Reads a whole part through the handlers; false where the zip lacks it.
bool ReadPart(unzFile zip, const std::string& name, TXmlPart& xml)
{
    if (!Locate(zip, name))
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        throw EMalformed("工作簿中的" + name + "无法打开");
    std::vector<char> chunk(ChunkBytes);
    for (;;) {
        const int n = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            unzCloseCurrentFile(zip);
            throw EMalformed("工作簿中的" + name + "无法解压");
        }
        xml.Feed(chunk.data(), static_cast<std::size_t>(n), n == 0, name);
        if (n == 0)
            break;
    }
    unzCloseCurrentFile(zip);
    return true;
}

// A1-style reference: the column (0 for A) and the row (1 for the first).
bool CellReference(std::string_view ref, std::size_t& column, long long& row)
{
    std::size_t i = 0, col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3)
        col = col * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    if (i == 0 || i == ref.size())
        return false;
    long long r = 0;
    const auto [p, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
    if (ec != std::errc() || p != ref.data() + ref.size() || r < 1)
        return false;
    column = col - 1;
    row = r;
    return true;
}

// A number as Excel shows it in General: 15 significant digits, never the
// binary artefact that the file may hold (8000.1000000000004 is 8000.1).
std::string Number(std::string_view text)
{
    // What Excel writes is mostly a plain numeral short enough to be shown
    // as it stands.
    std::size_t digits = 0, i = text.starts_with('-') ? 1 : 0;
    const std::size_t first = i;
    bool point = false,
         plain = text.size() > first && text.size() <= 16 + first &&
                 (text[first] != '0' || text.size() == first + 1 || text[first + 1] == '.');
    for (; plain && i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && !point && i > first && i + 1 < text.size())
            point = true;
        else
            plain = false;
    }
    if (plain && digits <= 15 && !(point && text.back() == '0'))
        return std::string(text);
    double value = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size())
        return std::string(text);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// Whether a number format shows a date: Excel's built-in date formats (the
// Chinese ones among 27 to 58 included), or a format of the workbook's own
// with a year or a day in it outside quotes, brackets and escapes.
bool IsDateFormat(int id, const std::string& code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 ||
        (id >= 50 && id <= 54) || id == 57 || id == 58)
        return true;
    if (id < 164)
        return false;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\\' || c == '_' || c == '*')
            ++i; // the next character is shown or spaced, not a code
        else if (c == '[')
            i = std::min(code.find(']', i), code.size());
        else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D')
            return true;
    }
    return false;
}

// A date's serial number as ISO 8601, "2024-01-01", with the time of day
// where it has one; empty where it is no date Excel shows.
std::string DateText(std::string_view text, bool from1904)
{
    double serial = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), serial);
    if (ec != std::errc() || p != text.data() + text.size() || !(serial >= 1) || serial >= 2958466)
        return {};
    auto days = static_cast<long long>(serial);
    long long seconds = std::llround((serial - static_cast<double>(days)) * 86400);
    if (seconds == 86400) {
        ++days;
        seconds = 0;
    }
    // Days since 1970-01-01. The 1904 system counts from 1 January 1904; the
    // 1900 system from 31 December 1899, with a 29 February 1900 that never
    // was (serial 60, as in Lotus 1-2-3), so that from 61 on it is a day ahead.
    long long z = from1904 ? days - 24107 : days - (days < 61 ? 25568 : 25569);
    // Civil date from days (Howard Hinnant's algorithm).
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", y, m, d);
    if (seconds > 0)
        n +=
            std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n),
                          " %02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string PartPath(std::string target)
{
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    return "xl/" + target;
}

} // namespace

// The worksheet's state between chunks: the rows completed so far.
struct TXlsxReader::TParse
{
    std::vector<std::string> Shared;
    std::vector<bool> DateStyles; // by a cell's style index: whether it shows a date
    bool From1904 = false;        // the workbook's dates count from 1904
    std::deque<TCsvRecord> Rows;
    std::unique_ptr<TXmlPart> Xml;
    std::string Part;
    bool Done = false;

    // The row and cell being read.
    TCsvRecord Row;
    bool InRow = false, InCell = false, InValue = false, InText = false, InPhonetic = false;
    long long RowNumber = 0, PreviousRow = 0;
    std::size_t Column = 0, NextColumn = 0, Style = 0;
    std::string Type, Value;
    std::string Error; // raised once the rows before it are taken
    long long ErrorRow = 0;

    void Fail(std::string message)
    {
        if (!Error.empty())
            return;
        Error = std::move(message);
        ErrorRow = RowNumber;
    }

    void Start(std::string_view name, const XML_Char** atts)
    {
        if (name == "row") {
            InRow = true;
            Row = TCsvRecord();
            const XML_Char* r = Attribute(atts, "r");
            long long n = PreviousRow + 1;
            if (r) {
                const std::string_view t(r);
                const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                if (ec != std::errc() || p != t.data() + t.size())
                    n = -1;
            }
            const long long before = PreviousRow;
            RowNumber = PreviousRow = n < 1 ? before + 1 : n;
            if (n <= before)
                Fail("第" + std::to_string(before) + "行之后的行号“" + (r ? r : "") + "”次序不对");
            NextColumn = 0;
        } else if (name == "c" && InRow) {
            InCell = true;
            Type = Attribute(atts, "t") ? Attribute(atts, "t") : "n";
            Value.clear();
            Style = 0;
            if (const XML_Char* style = Attribute(atts, "s")) {
                const std::string_view t(style);
                std::from_chars(t.data(), t.data() + t.size(), Style);
            }
            Column = NextColumn;
            if (const XML_Char* r = Attribute(atts, "r")) {
                long long row = 0;
                std::size_t column = 0;
                if (!CellReference(r, column, row) || row != RowNumber || column < NextColumn)
                    Fail(std::string("单元格“") + r + "”的位置不对（次序颠倒或不在本行）");
                else
                    Column = column;
            }
        } else if (name == "v" && InCell) {
            InValue = true;
        } else if (name == "rPh") {
            InPhonetic = true;
        } else if (name == "t" && InCell && !InPhonetic) {
            InText = true;
        }
    }

    void End(std::string_view name)
    {
        if (name == "v") {
            InValue = false;
        } else if (name == "t") {
            InText = false;
        } else if (name == "rPh") {
            InPhonetic = false;
        } else if (name == "c" && InCell) {
            InCell = false;
            if (Column >= (std::size_t{1} << 14)) {
                Fail("单元格超出了列的范围");
                return;
            }
            Row.Fields.resize(Column + 1);
            Row.Fields[Column] = CellText();
            NextColumn = Column + 1;
        } else if (name == "row" && InRow) {
            InRow = false;
            // Cells that only carry a format hold no text.
            while (!Row.Fields.empty() && Row.Fields.back().empty())
                Row.Fields.pop_back();
            Row.Line = Row.LastLine = RowNumber;
            // A row of blanks holds no row, as a blank line of CSV; after an
            // error nothing is taken.
            if (!Row.Fields.empty() && Error.empty())
                Rows.push_back(std::move(Row));
        }
    }

    void Text(std::string_view s)
    {
        if (InValue || InText)
            Value.append(s);
    }

    std::string CellText()
    {
        if (Type == "s") {
            std::size_t i = 0;
            const auto [p, ec] = std::from_chars(Value.data(), Value.data() + Value.size(), i);
            if (ec != std::errc() || i >= Shared.size()) {
                Fail("引用了不存在的共享字符串“" + Value + "”");
                return {};
            }
            return Shared[i];
        }
        if (Type == "b")
            return Value == "1" ? "TRUE" : "FALSE";
        if (Type == "n" && !Value.empty()) {
            if (Style < DateStyles.size() && DateStyles[Style])
                if (std::string date = DateText(Value, From1904); !date.empty())
                    return date;
            return Number(Value);
        }
        return Value; // inlineStr, str (a formula's text), e (#DIV/0!)
    }
};

TXlsxReader::TXlsxReader(std::FILE* in, const std::string& sheet)
    : parse(std::make_unique<TParse>())
{
    zlib_filefunc64_def io{};
    io.zopen64_file = OpenFile;
    io.zread_file = ReadFile;
    io.zwrite_file = WriteFile;
    io.ztell64_file = TellFile;
    io.zseek64_file = SeekFile;
    io.zclose_file = CloseFile;
    io.zerror_file = ErrorFile;
    zip = unzOpen2_64(in, &io);
    if (!zip)
        throw EMalformed("不是Excel工作簿（.xlsx）：无法作为zip文件打开");

    // The sheets by name, and where each is.
    std::vector<std::pair<std::string, std::string>> sheets; // name, relationship id
    std::string text;
    bool inSi = false, inT = false, inPhonetic = false;
    TXmlPart workbook(
        [&](std::string_view name, const XML_Char** atts) {
            if (name == "workbookPr") {
                const XML_Char* d = Attribute(atts, "date1904");
                parse->From1904 =
                    d && (std::string_view(d) == "1" || std::string_view(d) == "true");
            } else if (name == "sheet") {
                const XML_Char* n = Attribute(atts, "name");
                const XML_Char* id = Attribute(atts, "id", true);
                if (n && id)
                    sheets.emplace_back(n, id);
            }
        },
        [](std::string_view) {}, [](std::string_view) {});
    if (!ReadPart(zip, "xl/workbook.xml", workbook))
        throw EMalformed("不是Excel工作簿（.xlsx）：其中没有xl/workbook.xml");
    if (sheets.empty())
        throw EMalformed("工作簿中没有工作表");
    std::string id = sheets.front().second;
    if (!sheet.empty()) {
        id.clear();
        for (const auto& [name, rid] : sheets)
            if (name == sheet)
                id = rid;
        if (id.empty()) {
            std::string names;
            for (const auto& s : sheets)
                names += (names.empty() ? "" : "、") + s.first;
            throw EMalformed("工作簿中没有名为“" + sheet + "”的工作表（有：" + names + "）");
        }
    }
    std::string target;
    TXmlPart rels(
        [&](std::string_view name, const XML_Char** atts) {
            const XML_Char* rid = Attribute(atts, "Id");
            const XML_Char* t = Attribute(atts, "Target");
            if (name == "Relationship" && rid && t && id == rid)
                target = t;
        },
        [](std::string_view) {}, [](std::string_view) {});
    if (!ReadPart(zip, "xl/_rels/workbook.xml.rels", rels) || target.empty())
        throw EMalformed("工作簿中找不到工作表的位置（xl/_rels/workbook.xml.rels）");

    auto& shared = parse->Shared;
    TXmlPart strings(
        [&](std::string_view name, const XML_Char**) {
            if (name == "si") {
                inSi = true;
                text.clear();
            } else if (name == "rPh")
                inPhonetic = true;
            else if (name == "t" && inSi && !inPhonetic)
                inT = true;
        },
        [&](std::string_view name) {
            if (name == "si") {
                inSi = false;
                shared.push_back(text);
            } else if (name == "rPh")
                inPhonetic = false;
            else if (name == "t")
                inT = false;
        },
        [&](std::string_view s) {
            if (inT)
                text.append(s);
        });
    ReadPart(zip, "xl/sharedStrings.xml", strings); // a workbook without strings has none

    // Which cell styles show dates: a month typed into Excel is a date.
    std::map<int, std::string> formats;
    std::vector<int> styleFormats;
    bool inCellXfs = false;
    TXmlPart styles(
        [&](std::string_view name, const XML_Char** atts) {
            const XML_Char* id = Attribute(atts, "numFmtId");
            int n = 0;
            if (id)
                std::from_chars(id, id + std::char_traits<char>::length(id), n);
            if (name == "numFmt" && id)
                formats[n] = Attribute(atts, "formatCode") ? Attribute(atts, "formatCode") : "";
            else if (name == "cellXfs")
                inCellXfs = true;
            else if (name == "xf" && inCellXfs)
                styleFormats.push_back(n);
        },
        [&](std::string_view name) {
            if (name == "cellXfs")
                inCellXfs = false;
        },
        [](std::string_view) {});
    ReadPart(zip, "xl/styles.xml", styles);
    for (int id : styleFormats)
        parse->DateStyles.push_back(IsDateFormat(id, formats[id]));

    parse->Part = PartPath(target);
    if (!Locate(zip, parse->Part) || unzOpenCurrentFile(zip) != UNZ_OK)
        throw EMalformed("工作簿中没有工作表" + parse->Part);
    TParse* p = parse.get();
    p->Xml = std::make_unique<TXmlPart>(
        [p](std::string_view name, const XML_Char** atts) { p->Start(name, atts); },
        [p](std::string_view name) { p->End(name); }, [p](std::string_view s) { p->Text(s); });
}

TXlsxReader::~TXlsxReader()
{
    if (zip) {
        unzCloseCurrentFile(zip);
        unzClose(zip);
    }
}

// Parses the next chunk; false when the sheet has ended.
bool TXlsxReader::Fill()
{
    if (parse->Done)
        return false;
    char chunk[ChunkBytes];
    const int n = unzReadCurrentFile(zip, chunk, sizeof chunk);
    if (n < 0)
        throw EMalformed("工作簿中的" + parse->Part + "无法解压");
    parse->Xml->Feed(chunk, static_cast<std::size_t>(n), n == 0, parse->Part);
    parse->Done = n == 0;
    return true;
}

long long TXlsxReader::StoppedAt() const
{
    return parse->Error.empty() ? lastRow + 1 : parse->ErrorRow;
}

bool TXlsxReader::Header(TCsvRecord& header)
{
    if (!Next(header))
        return false;
    columns = header.Fields.size();
    return true;
}

bool TXlsxReader::Next(TCsvRecord& record)
{
    while (parse->Rows.empty()) {
        if (!parse->Error.empty())
            throw EMalformed("工作表第" + std::to_string(parse->ErrorRow) + "行：" + parse->Error);
        if (!Fill())
            return false;
    }
    record = std::move(parse->Rows.front());
    parse->Rows.pop_front();
    lastRow = record.Line;
    if (columns > 0) {
        // Excel leaves out the blank cells at a row's end; cells beyond the
        // header's columns have nowhere to go.
        if (record.Fields.size() > columns)
            record.Problem = TCsvRecord::TProblem::FieldCount;
        else
            record.Fields.resize(columns);
    }
    return true;
}
