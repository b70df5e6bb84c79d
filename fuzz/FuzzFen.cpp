// libFuzzer target for the exact amounts of the later laws. Every input is
// read as an amount text by TFen::Parse and by a decimal reader of its own that
// keeps every digit, and its first eight bytes are taken as a number of fen:
// - both readers agree on the fen, halves rounded away from zero, and on
//   refusing empty or invalid text and amounts beyond ±9223372036854775807 fen;
// - Format and Format2 give the yuan as the digits of the fen put them, and
//   each reads back the same amount.

#include "UFen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t MaxFen = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void Fail(const char* what, std::string_view text, const std::string& detail)
{
    std::cerr << "property broken: " << what << "\n  input: \"" << text << "\"\n  " << detail
              << '\n';
    std::abort();
}

std::string Show(const std::optional<TFen>& fen)
{
    return fen ? std::to_string(fen->Fen()) + " fen" : std::string("nothing");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number exactly as written: value = digits × 10^exponent yuan.
struct TDecimal
{
    bool Negative = false;
    std::string Digits; // without leading zeros; empty for zero
    long long Exponent = 0;
};

// Beyond this an exponent changes nothing: the inputs are far shorter, so
// every digit then lies above the range or below half a fen.
constexpr long long ExponentCap = 1'000'000'000'000;

std::optional<TDecimal> ReadDecimal(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

    TDecimal d;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        d.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string mantissa;
    bool point = false;
    long long decimals = 0;
    while (!text.empty() && (IsDigit(text.front()) || (text.front() == '.' && !point))) {
        if (text.front() == '.')
            point = true;
        else {
            mantissa += text.front();
            decimals += point ? 1 : 0;
        }
        text.remove_prefix(1);
    }
    if (mantissa.empty())
        return std::nullopt;

    long long exponent = 0;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty() || !IsDigit(text.front()))
            return std::nullopt;
        while (!text.empty() && IsDigit(text.front())) {
            exponent = std::min(exponent * 10 + (text.front() - '0'), ExponentCap);
            text.remove_prefix(1);
        }
        if (negative)
            exponent = -exponent;
    }
    if (!text.empty())
        return std::nullopt;

    const auto first = mantissa.find_first_not_of('0');
    d.Digits = first == std::string::npos ? std::string() : mantissa.substr(first);
    d.Exponent = exponent - decimals;
    return d;
}

// The fen of a decimal, halves away from zero; nothing beyond the range.
std::optional<std::int64_t> ToFen(const TDecimal& d)
{
    if (d.Digits.empty())
        return 0;
    const long long length = static_cast<long long>(d.Digits.size());
    const long long shift = d.Exponent + 2; // value = Digits × 10^shift fen
    // Whole fen: the digits above the point, then zeros; the first digit below decides.
    const long long whole = length + shift;
    if (whole > 19)
        return std::nullopt; // at least 10^19 fen
    // Below 10^19 + 1, which 64 bits without a sign hold.
    std::uint64_t fen = 0;
    for (long long k = 0; k < whole; ++k)
        fen = fen * 10 + (k < length ? d.Digits[static_cast<std::size_t>(k)] - '0' : 0);
    if (whole >= 0 && whole < length && d.Digits[static_cast<std::size_t>(whole)] >= '5')
        ++fen;
    if (fen > static_cast<std::uint64_t>(MaxFen))
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(fen);
    return d.Negative ? -magnitude : magnitude;
}

// The yuan as "-123.45", from the magnitude, which the smallest fen has too.
std::string TwoDecimals(std::int64_t fen)
{
    const auto u = static_cast<std::uint64_t>(fen);
    const std::uint64_t m = fen < 0 ? 0 - u : u;
    std::string s = fen < 0 ? "-" : "";
    s += std::to_string(m / 100);
    s += '.';
    s += static_cast<char>('0' + m / 10 % 10);
    s += static_cast<char>('0' + m % 10);
    return s;
}

std::string WithoutTrailingZeros(std::string s)
{
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

void CheckFormat(TFen fen, std::string_view input)
{
    const std::string two = TwoDecimals(fen.Fen());
    const std::string plain = WithoutTrailingZeros(two);
    const std::string format = fen.Format(), format2 = fen.Format2();
    if (format2 != two)
        Fail("Format2 gives the yuan with two decimals", input, format2 + " instead of " + two);
    if (format != plain)
        Fail("Format gives the yuan without trailing zeros", input,
             format + " instead of " + plain);
    std::string appended = "x";
    fen.AppendTo(appended);
    if (appended != "x" + format)
        Fail("AppendTo appends what Format gives", input, appended);

    // Parse takes the magnitude first, so its range is symmetric and the one
    // fen below it cannot come back.
    if (fen.Fen() == std::numeric_limits<std::int64_t>::min())
        return;
    for (const std::string& text : {format, format2}) {
        const auto back = TFen::Parse(text);
        if (!back || *back != fen)
            Fail("an amount reads back the same from its own text", input,
                 text + " reads as " + Show(back));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = TFen::Parse(text);
    const auto decimal = ReadDecimal(text);
    const auto expected = decimal ? ToFen(*decimal) : std::nullopt;
    if (parsed.has_value() != expected.has_value() || (parsed && parsed->Fen() != *expected))
        Fail("Parse reads the exact decimal rounded to the fen", text,
             Show(parsed) + " instead of " +
                 (expected ? std::to_string(*expected) + " fen" : std::string("nothing")));
    if (parsed)
        CheckFormat(*parsed, text);

    if (size >= sizeof(std::int64_t)) {
        std::int64_t fen = 0;
        std::memcpy(&fen, data, sizeof fen);
        CheckFormat(TFen::FromFen(fen), text);
    }
    return 0;
}
