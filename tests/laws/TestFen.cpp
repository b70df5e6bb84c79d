#include "LawTesting.h"
#include "UFen.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ParseCase
{
    const char* text;
    std::optional<std::int64_t> fen;
};

const ParseCase ParseCases[] = {
    {"8000", 800000},
    {" 12 ", 1200},
    {"5000.125", 500013}, // halves away from zero, as the entry rule rounds
    {"3500.004", 350000},
    {"-0.005", -1},
    {"+3", 300},
    {".5", 50},
    {"5.", 500},
    {"1e3", 100000},
    {"1.5E-2", 2},
    {"9e-4", 0},
    {"0.0049999999999999999999", 0},
    {"92233720368547758.07", std::numeric_limits<std::int64_t>::max()},
    {"92233720368547758.08", std::nullopt},
    {"1e30", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"1,000", std::nullopt},
    {"1.2.3", std::nullopt},
    {"12元", std::nullopt},
    {"e5", std::nullopt},
    {"1e", std::nullopt},
    {"-", std::nullopt},
};

TEST(Fen, ParsesExactlyToTheFen)
{
    for (const auto& c : ParseCases) {
        const auto got = TFen::Parse(c.text);
        ASSERT_EQ(got.has_value(), c.fen.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->Fen(), *c.fen) << c.text;
        }
    }
}

TEST(Fen, FormatsWithoutTrailingZerosOrWithTwoDecimals)
{
    const struct
    {
        std::int64_t fen;
        const char *plain, *two;
    } cases[] = {
        {881000, "8810", "8810.00"},
        {339050, "3390.5", "3390.50"},
        {-1, "-0.01", "-0.01"},
        {5, "0.05", "0.05"},
        {0, "0", "0.00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08",
         "-92233720368547758.08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFen::FromFen(c.fen).Format(), c.plain);
        EXPECT_EQ(TFen::FromFen(c.fen).Format2(), c.two);
    }
}

TEST(Fen, RoundsSharesHalfAwayFromZero)
{
    EXPECT_EQ(TFen::FromFen(3).Percent(80).Fen(), 2);   // 2.4
    EXPECT_EQ(TFen::FromFen(7).Percent(80).Fen(), 6);   // 5.6
    EXPECT_EQ(TFen::FromFen(25).Percent(2).Fen(), 1);   // 0.5
    EXPECT_EQ(TFen::FromFen(-25).Percent(2).Fen(), -1); // -0.5
    EXPECT_EQ(TFen::RoundDiv(-150, 100), -2);
    EXPECT_EQ(TFen::RoundDiv(149, 100), 1);
}

TEST(Fen, OverflowIsAnErrorNotAWrongFigure)
{
    const TFen max = TFen::FromFen(std::numeric_limits<std::int64_t>::max());
    const auto outOfRange = std::optional(TRefusalCode::OutOfRange);
    EXPECT_EQ(RefusalOf([&] { max + TFen::FromFen(1); }), outOfRange);
    EXPECT_EQ(RefusalOf([&] { -max - TFen::FromFen(2); }), outOfRange);
    EXPECT_EQ(RefusalOf([&] { max.Times(2); }), outOfRange);
    EXPECT_EQ(RefusalOf([&] { max.Percent(45); }), outOfRange);
    EXPECT_EQ(RefusalOf([] { TFen::FromYuan(std::numeric_limits<std::int64_t>::max() / 10); }),
              outOfRange);
}

} // namespace

namespace {

// An exponent of many digits counts in full, however long the digits before
// it (a 100 kB field fits in a payroll record).
TEST(Fen, LongExponentsAgainstLongMantissas)
{
    const std::string zeros(99999, '0');
    EXPECT_FALSE(TFen::Parse("0." + zeros + "1e1000000"));
    EXPECT_EQ(TFen::Parse("1" + zeros.substr(1) + "e-1000000"), TFen());
    EXPECT_EQ(TFen::Parse("1" + zeros + "e-99998"), TFen::FromYuan(10));
    EXPECT_FALSE(TFen::Parse("1e99999999999999999999"));
    EXPECT_EQ(TFen::Parse("1e-99999999999999999999"), TFen());
}

} // namespace
