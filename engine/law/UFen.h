#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An exact amount of money as a whole number of fen (0.01 yuan), for the laws
// from October 2018 on. No binary floating point anywhere: text is read digit
// by digit, shares are taken in integers, and every step that would leave 64
// bits raises ELawRefused (OutOfRange).
class TFen
{
public:
    constexpr TFen() = default;
    static constexpr TFen FromFen(std::int64_t fen) { return TFen(fen); }
    static TFen FromYuan(std::int64_t yuan);

    constexpr std::int64_t Fen() const { return fen; }

    // A decimal number (blanks around it, one sign, digits with at most one ".",
    // an optional exponent), rounded to the fen with halves away from zero as
    // the entry rule does. Nothing for empty or invalid text or an amount
    // beyond the range.
    static std::optional<TFen> Parse(std::string_view text);

    // Yuan without trailing zeros: "8810", "3390.5", "-0.01".
    std::string Format() const;
    // Always two decimals: "3390.00".
    std::string Format2() const;
    // Appends Format() to out without a temporary string.
    void AppendTo(std::string& out) const;

    // The share percent/100 of the amount, rounded to the fen, halves away from zero.
    TFen Percent(int percent) const;
    TFen Times(std::int64_t n) const;

    // numerator / denominator rounded to a whole number, halves away from zero.
    static std::int64_t RoundDiv(std::int64_t numerator, std::int64_t denominator);

    TFen operator+(TFen o) const;
    TFen operator-(TFen o) const;
    TFen operator-() const { return TFen() - *this; }
    TFen& operator+=(TFen o) { return *this = *this + o; }
    TFen& operator-=(TFen o) { return *this = *this - o; }
    friend constexpr std::strong_ordering operator<=>(TFen a, TFen b) { return a.fen <=> b.fen; }
    friend constexpr bool operator==(TFen a, TFen b) { return a.fen == b.fen; }

private:
    constexpr explicit TFen(std::int64_t fen) : fen(fen) {}
    std::int64_t fen = 0;
};

// Checked integer steps shared by the exact calculators.
namespace FenMath {
std::int64_t Add(std::int64_t a, std::int64_t b);
std::int64_t Sub(std::int64_t a, std::int64_t b);
std::int64_t Mul(std::int64_t a, std::int64_t b);
} // namespace FenMath
