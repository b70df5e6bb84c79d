// End-to-end runs of levora-tax-cli under the laws from October 2018.

#include "CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json Json(const Result& r)
{
    return json::parse(r.out);
}

} // namespace

// The 2011 law named or a month paid under it: the same figures, and the
// month paid in the JSON alone.
TEST(LawCli, The2011ScheduleByNameOrByMonthPaid)
{
    const std::vector<std::vector<std::string>> same = {
        {"wage", "--law", "2011", "8000", "1000"},
        {"wage", "--paid", "2018-09", "8000", "1000"},
        {"wage", "--paid", "2011-09", "8000", "1000"},
    };
    const Result first = Cli(same.front());
    EXPECT_EQ(first.out.rfind("适用税法：2011年9月1日至2018年9月30日", 0), 0u);
    for (const auto& args : same) {
        const Result r = Cli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, first.out) << args[2];
    }
    json named = Json(Cli({"bonus", "--json", "--law", "2011", "18000.12", "8000"}));
    json paid = Json(Cli({"bonus", "--json", "--paid", "2015-01", "18000.12", "8000"}));
    EXPECT_EQ(named.at("Paid"), nullptr);
    EXPECT_EQ(paid.at("Paid"), "2015-01");
    named.erase("Paid");
    paid.erase("Paid");
    EXPECT_EQ(named, paid);
}

// Without --law or --paid the law of this month: a resident's January to now.
TEST(LawCli, TheDefaultIsTheLawOfThisMonth)
{
    const json j = Json(Cli({"wage", "--json", "20000", "2000", "--special-additional", "3000"}));
    EXPECT_EQ(j.at("Law"), "2019");
    EXPECT_EQ(j.at("Paid"), "2026-12");
    EXPECT_EQ(j.at("Months").size(), 12u);
    EXPECT_EQ(j.at("TotalTax"), "9480.00");
    EXPECT_EQ(Json(Cli({"reconcile", "--json", "--wages", "1"})).at("Year"), 2025);
    // The reverse calculations stay with the 2011 pages.
    EXPECT_EQ(Json(Cli({"anti-tax", "--json", "245", "1000"})).at("Law"), "2011");
    EXPECT_EQ(Cli({"anti-tax", "--law", "2019", "245", "1000"}).status, 2);
}

// --foreign is the 2011 law's; from 2019 the resident test decides.
TEST(LawCli, ResidentsAndNonResidents)
{
    const Result foreign = Cli({"wage", "--law", "2019", "--foreign", "20000"});
    EXPECT_EQ(foreign.status, 2);
    EXPECT_NE(foreign.err.find("183天"), std::string::npos);
    EXPECT_EQ(Json(Cli({"wage", "--json", "--law", "2019", "--non-resident", "20000"})).at("Tax"),
              "1590.00");
    EXPECT_EQ(Cli({"wage", "--law", "2018-10", "--non-resident", "20000"}).status, 2);
    EXPECT_EQ(Cli({"wage", "--law", "2011", "--non-resident", "20000"}).status, 2);
    const std::string staff = "id,income,resident\n1,20000,非居民\n2,20000,居民\n3,20000,0\n";
    const Result b = Cli({"batch", "wage", "--law", "2019"}, &staff);
    EXPECT_NE(b.out.find("1,20000,非居民,15000元,20%,1410元,1590,18410,"), std::string::npos);
    EXPECT_NE(b.out.find("3,20000,0,15000元,20%,1410元,1590,18410,"), std::string::npos);
    EXPECT_NE(b.out.find("2,20000,居民,,,,,,居民个人的工资薪金"), std::string::npos);
}

// Help and parse errors speak Chinese.
TEST(LawCli, HelpAndErrorsInChinese)
{
    const Result help = Cli({"wage", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("用法: levora-tax-cli wage [选项] INCOME [GOLDS]"), std::string::npos);
    EXPECT_EQ(help.out.find("Options"), std::string::npos);
    const Result missing = Cli({"wage"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("缺少INCOME。", 0), 0u);
    EXPECT_EQ(Cli({"wage", "--law", "2020", "1"}).err.rfind("--law的值“2020”无效", 0), 0u);
    EXPECT_EQ(Cli({}).err.rfind("请给出一个子命令", 0), 0u);
}

TEST(LawCli, TransitionWagePrintsThePage)
{
    const Result r = Cli({"wage", "--law", "2018-10", "10000", "1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "适用税法：2018年10月1日至12月31日，减除费用5000元，月度税率表\n"
                     "收入金额：10000元\n社保及公积金：1000元\n减除费用：5000元\n"
                     "应纳税所得额：4000元\n适用税率：10%\n速算扣除数：210元\n"
                     "应纳税额：190\n税后收入：8810\n");
    // The paid month picks the same law.
    EXPECT_EQ(Cli({"wage", "--paid", "2018-12", "10000", "1000"}).out, r.out);
}

// A figure of the JSON output, by a path of keys and indexes.
struct JsonCase
{
    std::vector<std::string> args;
    std::vector<json> path;
    json expected;
};

TEST(LawCli, JsonFiguresOfEachLaw)
{
    const JsonCase cases[] = {
        {{"wage", "--json", "--paid", "2019-05", "--non-resident", "20000"}, {"Tax"}, "1590.00"},
        {{"wage", "--json", "--law", "2018-10", "8000.01"}, {"Tax"}, "90.00"},
        {{"wage", "--json", "--law", "2018-10", "8000.01"}, {"Level"}, 2},
        {{"wage", "--json", "--law", "2018-10", "4000"}, {"Level"}, nullptr},
        {{"wage", "--json", "--law", "2019", "20000", "2000", "--special-additional", "3000"},
         {"TotalTax"},
         "9480.00"},
        {{"wage", "--json", "--law", "2019", "20000", "2000", "--special-additional", "3000"},
         {"Months", 3, "Tax"},
         "580.00"},
        {{"wage", "--json", "--paid", "2019-04", "20000", "2000", "--special-additional", "3000"},
         {"TotalTax"},
         "1480.00"},
        {{"wage", "--json", "--paid", "2021-08", "--full-year", "10000"}, {"TotalTax"}, "600.00"},
        {{"bonus", "--json", "--law", "2018-10", "38000", "4000"}, {"Tax"}, "3490.00"},
        {{"bonus", "--json", "--law", "2018-10", "38000", "4000"}, {"DeadZone", "To"}, "39566.67"},
        {{"bonus", "--json", "--law", "2019", "36000", "0"}, {"Separate", "Tax"}, "1080.00"},
        {{"bonus", "--json", "--law", "2019", "36000.01", "0"}, {"Separate", "Tax"}, "3390.00"},
        {{"bonus", "--json", "--law", "2019", "144000", "0"}, {"Separate", "Tax"}, "14190.00"},
        {{"bonus", "--json", "--law", "2019", "144000.01", "0"}, {"Separate", "Tax"}, "27390.00"},
        {{"bonus", "--json", "--law", "2019", "36000.01", "0"}, {"DeadZone", "To"}, "38566.67"},
        {{"bonus", "--json", "--law", "2019", "36000", "0"}, {"DeadZone"}, nullptr},
        {{"bonus", "--json", "--law", "2019", "36000", "0"}, {"DeadZones", 1, "To"}, "160500.00"},
        {{"bonus", "--json", "--law", "2019", "36000", "0", "--year-taxable", "100000"},
         {"Choice", "Cheaper"},
         "Separate"},
        {{"bonus", "--json", "--law", "2019", "36000", "0", "--year-taxable", "100000"},
         {"Choice", "Saving"},
         "2520.00"},
        {{"bonus", "--json", "--law", "2019", "36000", "0", "--year-taxable=-50000"},
         {"Choice", "Cheaper"},
         "Combined"},
        {{"bonus", "--json", "--paid", "2027-12", "36000", "0"}, {"SeparateAllowed"}, true},
        {{"bonus", "--json", "--paid", "2028-01", "36000", "0"}, {"SeparateAllowed"}, false},
        {{"bonus", "--json", "--paid", "2028-01", "36000", "--year-taxable", "0"},
         {"Choice", "Combined", "Total"},
         "1080.00"},
        // Without the year's other income there is nothing to compare.
        {{"bonus", "--json", "--paid", "2028-01", "36000", "0"}, {"Choice"}, nullptr},
        // A table's zones carry no gain of their own.
        {{"bonus", "--json", "--law", "2019", "36000", "0"}, {"DeadZones", 0, "Gain"}, nullptr},
    };
    for (const auto& c : cases) {
        std::string cmd;
        for (const auto& a : c.args)
            cmd += a + ' ';
        const Result r = Cli(c.args);
        ASSERT_EQ(r.status, 0) << cmd << r.err;
        json j = Json(r);
        for (const auto& key : c.path)
            j = !key.is_string()                     ? j.at(key.get<std::size_t>())
                : j.contains(key.get<std::string>()) ? j.at(key.get<std::string>())
                                                     : json(nullptr); // absent, as null
        EXPECT_EQ(j, c.expected) << cmd;
    }
}

TEST(LawCli, UsageErrorsAndRefusals)
{
    const struct
    {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"wage", "--paid", "2011-08", "8000"}, 2, "2011-08不在其中"},
        {{"wage", "--paid", "2019-1", "8000"}, 2, "YYYY-MM"},
        {{"wage", "--law", "2018-10", "--paid", "2019-01", "8000"}, 2, "不符"},
        {{"wage", "--law", "2017", "8000"}, 2, ""},
        {{"wage", "--law", "2018-10", "--special-additional", "1", "8000"}, 2, "--law 2019"},
        {{"wage", "--law", "2019", "--non-resident", "--other", "1", "8000"}, 2, "--law 2019"},
        {{"bonus", "--law", "2011", "--year-taxable", "1", "8000", "0"}, 2, "--law 2019"},
        {{"batch", "--paid", "2018-11", "withhold"}, 2, "自2019年起"},
        {{"wage", "--law", "2018-10", "abc"}, 1, "税前收入金额数据无效"},
        {{"wage", "--law", "2018-10", "8000", "9000"}, 1, "不能比收入金额大"},
        {{"wage", "--law", "2018-10", "8000", "-1"}, 1, "不能小于0元"},
        {{"wage", "--law", "2019", "--paid", "2020-06", "--full-year", "8000"}, 1, "2021年1月1日"},
        {{"bonus", "--law", "2019", "--non-resident", "36000", "0"}, 1, "非居民个人"},
        {{"wage", "--law", "2018-10", "92233720368547759"}, 1, "数据无效"},
        {{"wage", "--law", "2018-10", "92233720368547758"}, 1, "超出了可以精确计算的范围"},
    };
    for (const auto& c : cases) {
        std::string cmd;
        for (const auto& a : c.args)
            cmd += a + ' ';
        const Result r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << cmd;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << cmd << r.err;
    }
}

TEST(LawCli, ReconcileFromArgumentsOrJson)
{
    const Result plain = Cli({"reconcile", "--wages", "240000", "--golds", "24000",
                              "--special-additional", "36000", "--withheld", "14280"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("应纳税额：9480\n已预缴税额：14280\n应退税额：4800\n"),
              std::string::npos)
        << plain.out;
    const std::string input = R"({"wages": 240000.00, "golds": "24000", )"
                              R"("special_additional": 36000, "withheld": 1.428e4})";
    const Result fromJson = Cli({"reconcile", "--input", "-"}, &input);
    EXPECT_EQ(fromJson.out, plain.out);
    const Result j = Cli({"reconcile", "--json", "--input", "-", "--withheld", "9079.99"}, &input);
    EXPECT_EQ(Json(j).at("Balance"), "400.01");
    EXPECT_EQ(Json(j).at("Outcome"), "Pay");
    EXPECT_EQ(Json(j).at("FilingNeeded"), true);
    EXPECT_EQ(Json(Cli({"reconcile", "--json", "--wages", "120000"})).at("Outcome"),
              "PayExemptIncome");
    EXPECT_EQ(Json(Cli({"reconcile", "--json", "--labour", "0.07"})).at("IncomeAmount"), "0.06");

    for (const std::string bad :
         {R"({"wages": 1, "bonus": 2})", R"({"wages": [1]})", "{", R"({"wages": null})"})
        EXPECT_EQ(Cli({"reconcile", "--input", "-"}, &bad).status, 2) << bad;
    EXPECT_EQ(Cli({"reconcile", "--wages", "-1"}).status, 1);
}

namespace {

const std::string Payroll = "employee,month,income,golds,special_additional\n"
                            "1001,2019-01,20000,2000,3000\n"
                            "1002,2019-01,10000,1000,\n"
                            "1001,2019-02,20000,2000,3000\n"
                            "1001,2019-02,20000,2000,3000\n"
                            "1002,2019-03,10000,1000,\n"
                            "1001,2018-03,20000,2000,3000\n"
                            "1001,2019-03,20000,2000,3000\n"
                            "\"1003\",\"bad\n";

} // namespace

TEST(LawCli, BatchWithholdKeepsEveryRow)
{
    const Result r = Cli({"batch", "withhold"}, &Payroll);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out,
        "employee,month,income,golds,special_additional,months_counted,cum_income,"
        "cum_tax_free,cum_basic_deduction,cum_golds,cum_special_additional,cum_other,"
        "cum_taxable_income,rate,deduct,cum_tax,withheld_before,tax,income_after_tax,note,error\n"
        "1001,2019-01,20000,2000,3000,1,20000,0,5000,2000,3000,0,10000,3%,0,300,0,300,17700,,\n"
        "1002,2019-01,10000,1000,,1,10000,0,5000,1000,0,0,4000,3%,0,120,0,120,8880,,\n"
        "1001,2019-02,20000,2000,3000,2,40000,0,10000,4000,6000,0,20000,3%,0,600,300,300,"
        "17700,,\n"
        "1001,2019-02,20000,2000,3000,,,,,,,,,,,,,,,,员工1001：2019-02出现了两次。\n"
        // February has no row for 1002: counted as employed, and said so.
        "1002,2019-03,10000,1000,,3,20000,0,15000,2000,0,0,3000,3%,0,90,120,0,9000,"
        "2019-02没有这名员工的行，已按在本单位任职计入任职月份；如当时不在本单位任职，请在"
        "months_employed一栏写明,\n"
        "1001,2018-03,20000,2000,3000,,,,,,,,,,,,,,,,"
        "员工1001：累计预扣法自2019年1月起施行，2018-03不适用。\n"
        "1001,2019-03,20000,2000,3000,3,60000,0,15000,6000,9000,0,30000,3%,0,900,600,300,"
        "17700,,\n"
        ",,,,,,,,,,,,,,,,,,,,第9行的引号不配对，无法读取。\n");
    EXPECT_EQ(r.err, "共8行，其中3行被拒绝；税额合计1020。\n");

    const Result text = Cli({"withhold"}, &Payroll);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("1002 2019-03：任职月份3个，"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("第5行：员工1001：2019-02出现了两次。\n"), std::string::npos);
    EXPECT_EQ(text.err, r.err);
}

// The year's reconciliation of what withhold withheld equals reconcile of the
// year's sums when every deduction was claimed in its month: nothing is due.
TEST(LawCli, AYearOfWithholdReconcilesToNothingDue)
{
    std::string csv = "employee,month,income,golds,special_additional,other,tax_free\n";
    const char* incomes[] = {"20000",    "18000.55", "25000", "9000",  "60000",    "20000",
                             "20000.01", "3000",     "0",     "45000", "20000.99", "150000"};
    for (int m = 0; m < 12; ++m)
        csv += std::string("A,2022-") + (m < 9 ? "0" : "") + std::to_string(m + 1) + "," +
               incomes[m] + ",2000.37," + (m < 6 ? "1000" : "3000") + ",100,0\n";
    const Result lines = Cli({"withhold", "--json"}, &csv);
    ASSERT_EQ(lines.status, 0) << lines.err;
    std::istringstream in(lines.out);
    json last;
    long long withheld = 0; // in fen
    for (std::string line; std::getline(in, line);) {
        last = json::parse(line).at("result");
        const std::string tax = last.at("Tax");
        withheld += std::stoll(tax.substr(0, tax.size() - 3)) * 100 +
                    std::stoll(tax.substr(tax.size() - 2));
    }
    const std::string withheldText = std::to_string(withheld / 100) + "." +
                                     std::to_string(withheld % 100 / 10) +
                                     std::to_string(withheld % 10);
    const json year = {{"wages", last.at("CumIncome")},
                       {"golds", last.at("CumGolds")},
                       {"special_additional", last.at("CumSpecialAdditional")},
                       {"other", last.at("CumOther")},
                       {"withheld", withheldText}};
    const std::string input = year.dump();
    const json r = Json(Cli({"reconcile", "--json", "--input", "-"}, &input));
    EXPECT_EQ(r.at("Tax"), last.at("CumTax"));
    EXPECT_EQ(r.at("Balance"), "0.00");
    EXPECT_EQ(r.at("FilingNeeded"), false);
}

TEST(LawCli, BatchWageAndBonusUnderTheLaterLaws)
{
    const std::string staff =
        "id,income,golds,resident\n1,10000,1000,\n2,20000,1000,非居民\n3,x,,\n";
    const Result transition = Cli({"batch", "wage", "--law", "2018-10"}, &staff);
    EXPECT_EQ(transition.status, 1);
    EXPECT_EQ(transition.out,
              "id,income,golds,resident,taxable_income,rate,deduct,tax,income_after_tax,error\n"
              "1,10000,1000,,4000元,10%,210元,190,8810,\n"
              "2,20000,1000,非居民,,,,,,居民个人与非居民个人自2019年1月1日起区分，2018-10不适用。\n"
              "3,x,,,,,,,,税前收入金额数据无效，请重新输入。\n");
    const Result from2019 = Cli({"batch", "wage", "--paid", "2020-03"}, &staff);
    EXPECT_NE(from2019.out.find("1,10000,1000,,,,,,,居民个人的工资薪金2019年起按累计预扣法预扣"),
              std::string::npos)
        << from2019.out;
    EXPECT_NE(from2019.out.find("2,20000,1000,非居民,15000元,20%,1410元,1590,17410,\n"),
              std::string::npos);

    const std::string bonuses = "id,bonus,income\n1,36000,\n2,36000.01,\n3,144000.01,8000\n";
    const Result b = Cli({"batch", "bonus", "--law", "2019"}, &bonuses);
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(b.out, "id,bonus,income,taxable_income,average,rate,deduct,tax,income_after_tax,"
                     "dead_zone_from,dead_zone_to,dead_zone_after_tax,dead_zone_gain,error\n"
                     "1,36000,,36000元,3000.00元,3%,0元,1080,34920,,,,,\n"
                     "2,36000.01,,36000.01元,3000.00元,10%,210元,3390,32610.01,36000,38566.67,"
                     "34920,2309.99,\n"
                     "3,144000.01,8000,144000.01元,12000.00元,20%,1410元,27390,116610.01,144000,"
                     "160500,129810,13199.99,\n");
    EXPECT_EQ(b.err, "共3行，其中0行被拒绝；税额合计31860。\n");
    EXPECT_EQ(Cli({"batch", "bonus", "--paid", "2028-02"}, &bonuses).status, 1);
}
