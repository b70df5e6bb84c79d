#include "UColumnMap.h"

#include "LawEngine.h"
#include "UBatchDriver.h"
#include "UText.h"

#include <array>

namespace {

using TError = TBatchDriver::EBatchError;

struct TAlias
{
    std::string_view Column;
    std::string_view Heading;
    int Way; // 0 whole, 1 part, 2 inverted
};

// The clerk's own headings and those of the withholding software's import
// template. A kind takes those of the columns it reads.
constexpr std::array Aliases{
    TAlias{"employee", "工号", 0},
    TAlias{"employee", "员工编号", 0},
    TAlias{"month", "所得期间", 0},
    TAlias{"month", "月份", 0},
    TAlias{"income", "本期收入", 0},
    TAlias{"income", "收入额", 0},
    TAlias{"income", "应发工资", 0},
    TAlias{"tax_free", "本期免税收入", 0},
    TAlias{"golds", "社保及公积金", 0},
    TAlias{"golds", "专项扣除", 0},
    TAlias{"golds", "基本养老保险费", 1},
    TAlias{"golds", "基本医疗保险费", 1},
    TAlias{"golds", "失业保险费", 1},
    TAlias{"golds", "住房公积金", 1},
    TAlias{"special_additional", "专项附加扣除", 0},
    TAlias{"cum_special_additional", "累计专项附加扣除", 0},
    TAlias{"cum_special_additional", "累计子女教育", 1},
    TAlias{"cum_special_additional", "累计继续教育", 1},
    TAlias{"cum_special_additional", "累计住房贷款利息", 1},
    TAlias{"cum_special_additional", "累计住房租金", 1},
    TAlias{"cum_special_additional", "累计赡养老人", 1},
    TAlias{"cum_special_additional", "累计3岁以下婴幼儿照护", 1},
    TAlias{"cum_special_additional", "累计个人养老金", 1},
    TAlias{"other", "其他扣除", 0},
    TAlias{"other", "企业(职业)年金", 1},
    TAlias{"other", "企业（职业）年金", 1},
    TAlias{"other", "商业健康保险", 1},
    TAlias{"other", "税延养老保险", 1},
    TAlias{"other", "其他", 1},
    TAlias{"other", "准予扣除的捐赠额", 1},
    TAlias{"bonus", "全年一次性奖金收入", 0},
    TAlias{"bonus", "全年一次性奖金", 0},
    TAlias{"bonus", "年终奖", 0},
    TAlias{"foreign", "是否外籍", 0},
    TAlias{"foreign", "外籍", 0},
    TAlias{"resident", "居民", 0},
    TAlias{"resident", "是否居民", 0},
    TAlias{"resident", "居民个人", 0},
    TAlias{"resident", "非居民", 2},
    TAlias{"resident", "是否非居民", 2},
    TAlias{"resident", "非居民个人", 2},
};

// Columns that say the same thing two ways: a file gives one of them.
constexpr std::array<std::array<std::string_view, 2>, 1> Exclusive{{
    {"special_additional", "cum_special_additional"},
}};

int ControlByte(std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            return b;
    }
    return -1;
}

std::string ByteName(int b)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("0x") + Hex[b >> 4] + Hex[b & 15];
}

std::string_view Heading(std::string_view text)
{
    text = Text::Trim(text);
    if (!text.empty() && text.front() == '*')
        text = Text::Trim(text.substr(1));
    return text;
}

// The opposite yes or no; other text as it is, for the kind to judge.
std::string_view Inverse(std::string_view text)
{
    static constexpr std::array<std::array<std::string_view, 2>, 3> Pairs{{
        {"1", "0"},
        {"true", "false"},
        {"是", "否"},
    }};
    for (const auto& p : Pairs) {
        if (Text::SameKey(text, p[0]))
            return p[1];
        if (Text::SameKey(text, p[1]))
            return p[0];
    }
    return text;
}

} // namespace

TColumnMap::TColumnMap(const std::vector<std::string>& header, const TBatchKind::TColumns& wanted,
                       TTextEncoding encoding)
    : wanted(wanted), encoding(encoding), sources(wanted.Names.size()), owned(wanted.Names.size())
{
    std::string name;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (const int b = ControlByte(header[i]); b >= 0)
            throw TError("表头第" + std::to_string(i + 1) + "栏含有控制字符（" + ByteName(b) +
                         "），无法使用。");
        if (!Decode(header[i], name))
            continue; // a heading in no encoding names no column of ours
        const int field = static_cast<int>(i);
        for (std::size_t k = 0; k < wanted.Names.size(); ++k) {
            if (Text::SameKey(name, wanted.Names[k]))
                Add(k, field, wanted.Names[k], TWay::Whole);
            for (const TAlias& a : Aliases)
                if (a.Column == wanted.Names[k] && Heading(name) == a.Heading)
                    Add(k, field, Text::Trim(name), static_cast<TWay>(a.Way));
        }
    }
    for (const auto& pair : Exclusive) {
        int given[2] = {-1, -1};
        for (std::size_t k = 0; k < wanted.Names.size(); ++k)
            for (int side = 0; side < 2; ++side)
                if (wanted.Names[k] == pair[side] && !sources[k].Fields.empty())
                    given[side] = static_cast<int>(k);
        if (given[0] >= 0 && given[1] >= 0)
            throw TError("表头中“" + sources[given[0]].Headings.front() + "”与“" +
                         sources[given[1]].Headings.front() + "”只能给出一个。");
    }
    for (std::size_t k : wanted.Required)
        if (sources[k].Fields.empty())
            throw TError(std::string("表头中缺少“").append(wanted.Names[k]).append("”一栏。"));
}

void TColumnMap::Add(std::size_t column, int field, std::string_view heading, TWay way)
{
    TSource& s = sources[column];
    if (!s.Fields.empty()) {
        const std::string& first = s.Headings.front();
        if (Heading(first) == Heading(heading) || Text::SameKey(first, heading))
            throw TError("表头中“" + std::string(heading) + "”一栏出现了两次。");
        if (way != TWay::Part || s.Way != TWay::Part)
            throw TError("表头中“" + first + "”与“" + std::string(heading) + "”都是" +
                         std::string(wanted.Names[column]) + "一栏，只能给出一个。");
    }
    s.Fields.push_back(field);
    s.Headings.emplace_back(heading);
    s.Way = way;
}

// The name of a column in messages: the kind's own where the header used it.
std::string TColumnMap::Name(std::size_t column, std::size_t part) const
{
    return sources[column].Headings[part];
}

bool TColumnMap::Decode(std::string_view text, std::string& out) const
{
    if (encoding == TTextEncoding::Utf8 || TextEncoding::IsAscii(text)) {
        out.assign(text);
        return true;
    }
    return TextEncoding::Gb18030ToUtf8(text, out);
}

std::string TColumnMap::Read(const std::vector<std::string>& fields,
                             std::vector<std::string_view>& values)
{
    values.assign(sources.size(), std::string_view());
    std::string part;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const TSource& s = sources[k];
        for (std::size_t p = 0; p < s.Fields.size(); ++p) {
            if (const int b = ControlByte(fields[static_cast<std::size_t>(s.Fields[p])]); b >= 0)
                return "“" + Name(k, p) + "”一栏含有控制字符（" + ByteName(b) + "），无法读取。";
        }
        if (s.Fields.empty())
            continue;
        const std::string_view first = fields[static_cast<std::size_t>(s.Fields.front())];
        if (s.Fields.size() == 1 && s.Way != TWay::Inverted &&
            (encoding == TTextEncoding::Utf8 || TextEncoding::IsAscii(first))) {
            values[k] = first;
            continue;
        }
        std::string& value = owned[k];
        if (s.Fields.size() == 1) {
            if (!Decode(first, value))
                return "“" + Name(k, 0) + "”一栏不是有效的GB18030文本，无法读取。";
            if (s.Way == TWay::Inverted)
                value = std::string(Inverse(value));
            values[k] = value;
            continue;
        }
        // Blank parts add nothing; all blank leave the column blank.
        TFen sum;
        bool any = false;
        for (std::size_t p = 0; p < s.Fields.size(); ++p) {
            if (!Decode(fields[static_cast<std::size_t>(s.Fields[p])], part))
                return "“" + Name(k, p) + "”一栏不是有效的GB18030文本，无法读取。";
            if (Text::Trim(part).empty())
                continue;
            const auto amount = TFen::Parse(part);
            if (!amount || *amount < TFen())
                return "“" + Name(k, p) + "”一栏的“" + part + "”不是有效的金额（不可为负数）。";
            try {
                sum += *amount;
            } catch (const ELawRefused&) {
                return "“" + Name(k, 0) + "”等" + std::to_string(s.Fields.size()) +
                       "栏相加超出了可以精确计算的范围。";
            }
            any = true;
        }
        value = any ? sum.Format() : std::string();
        values[k] = value;
    }
    return {};
}
