#include "UFen.h"

#include "ULawRefusal.h"

#include "UText.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace FenMath {

namespace {
[[maybe_unused]] constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
[[maybe_unused]] constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
} // namespace

// GCC and Clang check in one instruction; elsewhere (MSVC) the bounds are
// tested first.
std::int64_t Add(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_add_overflow(a, b, &r))
        throw ELawRefused(TRefusalCode::OutOfRange);
#else
    if (b > 0 ? a > Max - b : a < Min - b)
        throw ELawRefused(TRefusalCode::OutOfRange);
    r = a + b;
#endif
    return r;
}

std::int64_t Sub(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_sub_overflow(a, b, &r))
        throw ELawRefused(TRefusalCode::OutOfRange);
#else
    if (b < 0 ? a > Max + b : a < Min + b)
        throw ELawRefused(TRefusalCode::OutOfRange);
    r = a - b;
#endif
    return r;
}

std::int64_t Mul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_mul_overflow(a, b, &r))
        throw ELawRefused(TRefusalCode::OutOfRange);
#else
    if (a != 0 && b != 0 &&
        ((a == -1 && b == Min) || (b == -1 && a == Min) ||
         (a > 0 ? (b > 0 ? a > Max / b : b < Min / a) : (b > 0 ? a < Min / b : a < Max / b))))
        throw ELawRefused(TRefusalCode::OutOfRange);
    r = a * b;
#endif
    return r;
}

} // namespace FenMath

namespace {

// Far beyond the digits of any text that fits in memory, and far from overflow.
constexpr std::int64_t ExponentCap = std::int64_t{1} << 50;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

TFen TFen::FromYuan(std::int64_t yuan)
{
    return TFen(FenMath::Mul(yuan, 100));
}

std::int64_t TFen::RoundDiv(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator < 0) {
        numerator = FenMath::Sub(0, numerator);
        denominator = -denominator;
    }
    const std::int64_t q = numerator / denominator;
    const std::int64_t r = numerator % denominator;
    const std::int64_t absR = r < 0 ? -r : r;
    if (absR >= denominator - absR)
        return r < 0 ? q - 1 : q + 1;
    return q;
}

TFen TFen::Percent(int percent) const
{
    return TFen(RoundDiv(FenMath::Mul(fen, percent), 100));
}

TFen TFen::Times(std::int64_t n) const
{
    return TFen(FenMath::Mul(fen, n));
}

TFen TFen::operator+(TFen o) const
{
    return TFen(FenMath::Add(fen, o.fen));
}

TFen TFen::operator-(TFen o) const
{
    return TFen(FenMath::Sub(fen, o.fen));
}

std::optional<TFen> TFen::Parse(std::string_view text)
{
    text = Text::Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracStart = i, fracEnd = i;
    if (i < text.size() && text[i] == '.') {
        fracStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intStart && fracEnd == fracStart)
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            expNegative = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            // Beyond any text's digits the exponent decides alone; stop counting there.
            if (exponent < ExponentCap)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == expStart)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    // The digits without the point, as one sequence; value = digits × 10^shift fen.
    const std::int64_t intDigits = static_cast<std::int64_t>(intEnd - intStart);
    const std::int64_t fracDigits = static_cast<std::int64_t>(fracEnd - fracStart);
    const std::int64_t total = intDigits + fracDigits;
    auto digit = [&](std::int64_t k) {
        return k < intDigits ? text[intStart + static_cast<std::size_t>(k)] - '0'
                             : text[fracStart + static_cast<std::size_t>(k - intDigits)] - '0';
    };
    const std::int64_t shift = exponent - fracDigits + 2;
    // How many leading digits stay whole fen; the next one decides the rounding.
    const std::int64_t kept = shift >= 0 ? total : total + shift;
    std::int64_t value = 0;
    try {
        for (std::int64_t k = 0; k < kept && k < total; ++k)
            value = FenMath::Add(FenMath::Mul(value, 10), digit(k));
        if (shift > 0) {
            for (std::int64_t s = 0; s < shift; ++s) {
                if (value == 0)
                    break;
                value = FenMath::Mul(value, 10);
            }
        } else if (kept >= 0 && kept < total && digit(kept) >= 5) {
            value = FenMath::Add(value, 1);
        }
    } catch (const ELawRefused&) {
        return std::nullopt;
    }
    return TFen(negative ? -value : value);
}

void TFen::AppendTo(std::string& out) const
{
    // Digits from the right into a buffer; the magnitude as unsigned so that the
    // most negative value works too.
    std::array<char, 24> buf{};
    std::size_t pos = buf.size();
    std::uint64_t m =
        fen < 0 ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
    const auto cents = static_cast<unsigned>(m % 100);
    m /= 100;
    if (cents != 0) {
        if (cents % 10 != 0)
            buf[--pos] = static_cast<char>('0' + cents % 10);
        buf[--pos] = static_cast<char>('0' + cents / 10);
        buf[--pos] = '.';
    }
    do {
        buf[--pos] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (fen < 0)
        buf[--pos] = '-';
    out.append(buf.data() + pos, buf.size() - pos);
}

std::string TFen::Format() const
{
    std::string s;
    AppendTo(s);
    return s;
}

std::string TFen::Format2() const
{
    std::string s = Format();
    const auto dot = s.find('.');
    if (dot == std::string::npos)
        s += ".00";
    else if (s.size() - dot == 2)
        s += '0';
    return s;
}
