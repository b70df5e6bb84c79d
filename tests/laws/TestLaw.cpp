#include "ULaw.h"

#include <gtest/gtest.h>

namespace {

using TId = TLaw::TId;

TEST(Law, TheLawInForceWhenTheMoneyWasPaid)
{
    const struct
    {
        const char* paid;
        std::optional<TId> law;
    } cases[] = {
        {"2011-08", std::nullopt}, {"1999-12", std::nullopt},  {"2011-09", TId::Y2011},
        {"2018-09", TId::Y2011},   {"2018-10", TId::Y2018Oct}, {"2018-12", TId::Y2018Oct},
        {"2019-01", TId::Y2019},   {"2027-12", TId::Y2019},    {"2031-06", TId::Y2019},
    };
    for (const auto& c : cases) {
        const auto month = TLaw::ParseMonth(c.paid);
        ASSERT_TRUE(month) << c.paid;
        EXPECT_EQ(TLaw::InForce(*month), c.law) << c.paid;
        EXPECT_EQ(TLaw::MonthText(*month), c.paid);
    }
}

TEST(Law, RefusesMalformedMonthsAndUnknownNames)
{
    for (const char* bad : {"2019-13", "2019-00", "2019-1", "201901", "2019/01", "", "2019-01 "})
        EXPECT_FALSE(TLaw::ParseMonth(bad)) << bad;
    for (const char* name : {"2011", "2018-10", "2019"})
        EXPECT_EQ(TLaw::Name(*TLaw::Parse(name)), name);
    for (const char* bad : {"2018", "2020", "2018-9", ""})
        EXPECT_FALSE(TLaw::Parse(bad)) << bad;
}

TEST(Law, SeparateBonusFrom2019To2027)
{
    EXPECT_FALSE(TLaw::SeparateBonusAllowed(2018));
    EXPECT_TRUE(TLaw::SeparateBonusAllowed(2019));
    EXPECT_TRUE(TLaw::SeparateBonusAllowed(2027));
    EXPECT_FALSE(TLaw::SeparateBonusAllowed(2028));
}

} // namespace
