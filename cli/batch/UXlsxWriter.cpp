#include "UXlsxWriter.h"

#include "UConsole.h"
#include "UTextEncoding.h"

#include <xlsxwriter.h>

#include <charconv>
#include <optional>

namespace {

// Excel shows a number of up to 11 digits as it is in the General format;
// a longer one gets a format of its own, lest it turn into 1.23457E+11.
constexpr std::size_t GeneralDigits = 11;
constexpr std::size_t ExactDigits = 15;

// A plain decimal numeral, "-1234.5": no sign but minus, no leading zeros,
// no exponent, digits on both sides of a point, and no more significant
// digits than a double shows exactly. Gives its digits and decimals.
std::optional<TXlsxWriter::TNumeral> ExactNumeral(std::string_view s)
{
    std::size_t i = s.starts_with('-') ? 1 : 0;
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    const std::size_t whole = i - start;
    if (whole == 0 || (whole > 1 && s[start] == '0'))
        return std::nullopt;
    std::size_t decimals = 0;
    if (i < s.size() && s[i] == '.') {
        const std::size_t point = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        decimals = i - point;
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    // Significant: without the zeros that lead or, after a point, trail.
    const std::string_view digits = s.substr(start);
    std::size_t first = digits.find_first_not_of("0.");
    std::size_t last = decimals ? digits.find_last_not_of("0.") : digits.size() - 1;
    std::size_t significant = 0;
    if (first != std::string_view::npos)
        for (std::size_t k = first; k <= last; ++k)
            significant += digits[k] != '.';
    if (significant > ExactDigits)
        return std::nullopt;
    return TXlsxWriter::TNumeral{whole + decimals, decimals};
}

std::string Reason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return "无法建立文件";
    case LXW_ERROR_CREATING_TMPFILE:
        return "无法建立临时文件";
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "内存不足";
    default:
        return lxw_strerror(error);
    }
}

std::size_t Utf8Chars(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

TXlsxWriter::TXlsxWriter(const std::string& path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // libxlsxwriter opens the file with fopen, which on Windows takes a name in
    // the ANSI code page; the file exists, so it has a short name at least.
    const auto name = TConsole::NarrowName(path);
    if (!name)
        throw ECannotHold("文件名中有本机代码页不能表示的字符：" + path);
    book = workbook_new_opt(name->c_str(), &options);
    if (book)
        sheet = workbook_add_worksheet(book, "计算结果");
    if (!sheet)
        throw ECannotHold("无法建立工作簿");
    table = sheet;
    bold = workbook_add_format(book);
    format_set_bold(bold);
    percent = workbook_add_format(book);
    format_set_num_format(percent, "0%");
    worksheet_freeze_panes(sheet, 1, 0);
}

TXlsxWriter::~TXlsxWriter()
{
    if (book)
        lxw_workbook_free(book);
}

void TXlsxWriter::Cell(std::string_view text, TCell kind)
{
    if (column >= MaxColumns)
        throw ECannotHold("工作表最多" + std::to_string(MaxColumns) + "栏，请输出为CSV文件");
    switch (kind) {
    case TCell::Text:
        Text(text);
        break;
    case TCell::Input:
        if (const auto numeral = ExactNumeral(text))
            Number(text, *numeral, false);
        else
            Text(text);
        break;
    case TCell::Result: {
        std::string_view figure = text;
        const bool isPercent = figure.ends_with('%');
        if (isPercent)
            figure.remove_suffix(1);
        else if (figure.ends_with("元"))
            figure.remove_suffix(std::string_view("元").size());
        if (const auto numeral = ExactNumeral(figure))
            Number(figure, *numeral, isPercent);
        else
            Text(text);
        break;
    }
    }
    ++column;
}

void TXlsxWriter::EndRow()
{
    if (row == 0 && sheet == table)
        // Wide enough for a heading and a figure of payroll size.
        worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(column ? column - 1 : 0), 14,
                             nullptr);
    ++row;
    column = 0;
    if (row >= MaxRows)
        throw ECannotHold("工作表最多" + std::to_string(MaxRows) + "行，请输出为CSV文件");
}

void TXlsxWriter::Number(std::string_view text, TNumeral numeral, bool isPercent)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    lxw_format* format = nullptr;
    if (isPercent) {
        value /= 100;
        format = percent;
    } else if (numeral.Digits > GeneralDigits) {
        format = Digits(numeral.Decimals);
    }
    Check(worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column), value, format));
}

void TXlsxWriter::Text(std::string_view text)
{
    if (text.empty())
        return;
    if (TextEncoding::Utf8Prefix(text) != text.size())
        throw ECannotHold("第" + std::to_string(row + 1) +
                          "行有既非UTF-8也非GB18030的字节，工作簿" + "容纳不了，请输出为CSV文件");
    if (Utf8Chars(text) > MaxCellChars)
        throw ECannotHold("第" + std::to_string(row + 1) + "行有一栏超过" +
                          std::to_string(MaxCellChars) + "个字符，工作簿容纳不了，请输出为CSV文件");
    scratch.assign(text);
    Check(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), scratch.c_str(),
                                 row == 0 ? bold : nullptr));
}

lxw_format* TXlsxWriter::Digits(std::size_t decimals)
{
    if (fixed.size() <= decimals)
        fixed.resize(decimals + 1, nullptr);
    if (!fixed[decimals]) {
        fixed[decimals] = workbook_add_format(book);
        const std::string pattern = decimals ? "0." + std::string(decimals, '0') : "0";
        format_set_num_format(fixed[decimals], pattern.c_str());
    }
    return fixed[decimals];
}

void TXlsxWriter::Check(int error)
{
    if (error != LXW_NO_ERROR)
        throw ECannotHold(Reason(static_cast<lxw_error>(error)));
}

void TXlsxWriter::Close(const TSummary& summary)
{
    lxw_worksheet* totals = workbook_add_worksheet(book, "汇总");
    if (!totals)
        throw ECannotHold("无法建立工作表“汇总”");
    sheet = totals;
    row = 0;
    column = 0;
    worksheet_set_column(totals, 0, 0, 24, nullptr);
    worksheet_set_column(totals, 1, 1, 40, nullptr);
    Cell("项目", TCell::Text);
    Cell("数值", TCell::Text);
    EndRow();
    for (const auto& [label, value] : summary) {
        Cell(label, TCell::Text);
        Cell(value, TCell::Result);
        EndRow();
    }
    lxw_workbook* closing = book;
    book = nullptr;
    const lxw_error error = workbook_close(closing);
    if (error != LXW_NO_ERROR)
        throw ECannotHold(Reason(error));
}
