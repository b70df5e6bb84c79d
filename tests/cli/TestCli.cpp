// End-to-end runs of levora-tax-cli: exit codes, output and JSON.

#include "CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using nlohmann::json;

namespace {

// These runs are the 2011 pages': under that law, without the law's line
// that every plain output starts with (the golden files pin it).
Result Cli2011(std::vector<std::string> args, const std::string* stdinText = nullptr)
{
    // Only wage, bonus and batch get "--law 2011", inserted right after the command so it comes
    // before any positional and before a "--" marker. Every other command, and an empty list,
    // passes through unchanged.
    if (!args.empty() && (args[0] == "wage" || args[0] == "bonus" || args[0] == "batch"))
        args.insert(args.begin() + 1, {"--law", "2011"});
    Result r = Cli(args, stdinText);
    // This removes everything up to and including the first newline. If there were no newline,
    // find would return npos, npos + 1 wraps to 0, and erase(0, 0) would leave the text untouched.
    if (r.out.starts_with("适用税法："))
        r.out.erase(0, r.out.find('\n') + 1);
    return r;
}

} // namespace

TEST(Cli, WagePrintsTheBreakdownWithThePageCaptions)
{
    // Worked through: 8000 − 1000 − 3500 = 3500 taxable, which is the 10% bracket with quick
    // deduction 105. So 3500 × 0.1 − 105 = 245, and after tax 8000 − 1000 − 245 = 6755.
    const Result r = Cli2011({"wage", "8000", "1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "收入金额：8000元\n社保及公积金：1000元\n起征额：3500元\n"
                     "应纳税所得额：3500元\n适用税率：10%\n速算扣除数：105元\n"
                     "应纳税额：245\n税后收入：6755\n");
}

TEST(Cli, WageJsonHoldsTheExactDoublesAndTheShownTexts)
{
    const Result r = Cli2011({"wage", "--json", "8000", "1000"});
    ASSERT_EQ(r.status, 0);
    const json j = json::parse(r.out);
    // The JSON field keeps the unrounded double of 3500 × 0.1 − 105, while TxtTax below shows
    // "245".
    EXPECT_EQ(j["Tax"].get<double>(), 245.00000000000003);
    EXPECT_EQ(j["Rate"].get<double>(), 0.1);
    // Deduct has to be serialized as a JSON integer, not as 105.0.
    EXPECT_TRUE(j["Deduct"].is_number_integer());
    EXPECT_EQ(j["IsForeign"], false);
    EXPECT_EQ(j["Level"], 2);
    EXPECT_EQ(j["StartPoint"], 3500);
    const json expected = {{"TxtInfome2", "8000元"}, {"TxtGolds2", "1000元"},
                           {"TxtSP", "3500元"},      {"TxtTaxableIncome", "3500元"},
                           {"TxtRate", "10%"},       {"TxtDeduct", "105元"},
                           {"TxtTax", "245"},        {"TxtIncomeAfterTax", "6755"}};
    EXPECT_EQ(j["display"], expected);

    // In decimals, 4734.25 − 1224.09 − 3500 is 10.16. The test pins the raw double result,
    // including its binary error.
    const json k = json::parse(Cli2011({"wage", "--json", "4734.25", "1224.09"}).out);
    EXPECT_EQ(k["TaxableIncome"].get<double>(), 10.160000000000082);
}

TEST(Cli, BonusAndReverseCommands)
{
    // The third argument is social security. The wage left, 3000 − 500 = 2500, is 1000 short of
    // 3500, and that shortfall comes off the bonus: 23000 / 12 = 1916.67, in the 10% bracket, so
    // the tax is 2300 − 105 = 2195.
    const json b = json::parse(Cli2011({"bonus", "--json", "24000", "3000", "500"}).out);
    EXPECT_EQ(b["Average"].get<double>(), 1916.6666666666667);
    EXPECT_EQ(b["display"]["TxtAverage"], "1916.67元");
    EXPECT_EQ(b["display"]["TxtTax"], "2195");

    // A shortfall of 3500 − 3000 = 500 uses up the whole bonus, so there is no bracket: Level is
    // null and the rate shows 0%.
    const json none = json::parse(Cli2011({"bonus", "--json", "500", "3000"}).out);
    EXPECT_TRUE(none["Level"].is_null());
    EXPECT_EQ(none["display"]["TxtRate"], "0%");

    // Checking the foreign start point of 4800: 10000 − 1000 − 4800 = 4200 taxable, tax 420 − 105
    // = 315, and 10000 − 1000 − 315 = 8685. The reverse texts carry no 元 suffix.
    const json f =
        json::parse(Cli2011({"anti-after-tax", "--json", "--foreign", "8685", "1000"}).out);
    EXPECT_EQ(f["display"]["TxtInfome2"], "10000");
    EXPECT_EQ(f["display"]["TxtSP"], "4800");

    // A negative tax is not refused. It inverts through the 3% bracket, −3 / 0.03 = −100, and the
    // command exits 0.
    const Result neg = Cli2011({"anti-tax", "-3", "0"});
    EXPECT_EQ(neg.status, 0);
    EXPECT_NE(neg.out.find("应纳税所得额：-100\n"), std::string::npos);
}

TEST(Cli, RefusedEntriesExitWithOne)
{
    // An income equal to the start point is refused with status 1, the message goes only to
    // stderr, and stdout stays empty.
    const Result plain = Cli2011({"wage", "3500"});
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, "税前收入金额小于或等于3500元，不必纳税。\n");
    EXPECT_EQ(plain.out, "");

    // In JSON mode a refusal is still written to stdout, as an "error" object naming the failure
    // number, the input box and its label.
    const Result r = Cli2011({"wage", "--json", "5000", "-100"});
    EXPECT_EQ(r.status, 1);
    const json e = json::parse(r.out)["error"];
    EXPECT_EQ(e["failure"], 5);
    EXPECT_EQ(e["box"], "TxtGolds");
    EXPECT_EQ(e["label"], "TxtMsgGolds");
    EXPECT_EQ(e["message"], "社保及公积金不能小于0元，请重新输入。");

    // A non-numeric wage for a bonus gives a different failure number from a negative social
    // security entry.
    const Result bonus = Cli2011({"bonus", "--json", "24000", "x"});
    EXPECT_EQ(bonus.status, 1);
    EXPECT_EQ(json::parse(bonus.out)["error"]["failure"], 2);

    // The reverse commands read a blank box as invalid, like the hidden buttons.
    const Result reverse = Cli2011({"anti-tax", "--json", "245", ""});
    EXPECT_EQ(reverse.status, 1);
    const json re = json::parse(reverse.out)["error"];
    // Here the error carries no failure number, only the box.
    EXPECT_TRUE(re["failure"].is_null());
    EXPECT_EQ(re["box"], "TxtGolds");

    // Whatever bytes were typed, the output stays valid JSON.
    const Result bytes = Cli2011({"anti-tax", "--json", "\xff\xfe", "0"});
    EXPECT_EQ(bytes.status, 1);
    // json::parse throws on invalid UTF-8, so parsing at all proves the bad bytes were kept out of
    // the JSON text.
    EXPECT_EQ(json::parse(bytes.out)["error"]["box"], "TxtTax");
}

TEST(Cli, OverflowAndWrongUsage)
{
    // Inverting a tax close to the largest double overflows. That is reported as a refusal (status
    // 1), not as a usage error.
    const Result o = Cli2011({"anti-tax", "1.7e308", "0"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("溢出"), std::string::npos);

    // Each case is a usage error with status 2: no arguments, a missing income, too many
    // positionals, an unknown command, an unknown option. The first entry is spelled as a typed
    // initializer_list so the braced list can be deduced.
    for (const auto& args : {std::initializer_list<std::string>{},
                             {"wage"},
                             {"wage", "1", "2", "3"},
                             {"pay", "8000"},
                             {"wage", "--bogus", "8000"}}) {
        const Result u = Cli2011(args);
        EXPECT_EQ(u.status, 2);
        EXPECT_NE(u.err.find("用法"), std::string::npos) << u.err;
    }
    EXPECT_EQ(Cli2011({"--help"}).status, 0);
    // After "--", "-5000" counts as a positional rather than an option. It therefore reaches
    // validation and is refused with 1 instead of 2.
    EXPECT_EQ(Cli2011({"wage", "--", "-5000"}).status, 1);
}

TEST(Cli, BonusInADeadZoneSaysWhatTheLowerEndLeaves)
{
    // At 18000.12 the average is 1500.01, in the 10% bracket: tax 1800.012 − 105 = 1695.012,
    // leaving 16305.108. At 18000 the 3% tax of 540 leaves 17460, which is 1154.892 more. The 10%
    // bracket gets back to 17460 at 0.9x + 105 = 17460, x ≈ 19283.33.
    const Result r = Cli2011({"bonus", "18000.12", "8000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.out.find("税后收入：16305.108\n提示：年终奖高于18000元、低于19283.34元时多发反而少得。"
                   "年终奖为18000元时税后收入为17460元，比现在多1154.892元。\n"),
        std::string::npos)
        << r.out;
    // The lower bound itself is not inside the dead zone, so no hint is printed.
    EXPECT_EQ(Cli2011({"bonus", "18000", "8000"}).out.find("提示"), std::string::npos);

    // The foreign start point of 4800 minus the wage of 4000 leaves a shortfall of 800. From =
    // 54000 + 800 = 54800, which leaves 49505 after tax. At 60000 the 20% tax is 11840 − 555 =
    // 11285, leaving 48715, a gain of 790. To solves 0.8x + 715 = 49505, giving x = 60987.5.
    const json in = json::parse(Cli2011({"bonus", "--json", "--foreign", "60000", "4000"}).out);
    EXPECT_EQ(in["DeadZone"]["From"], 54800.0);
    EXPECT_EQ(in["DeadZone"]["To"], 60987.5);
    EXPECT_EQ(in["DeadZone"]["Gain"], 790.0);
    // At 19283.34 the after-tax income is 17460.006, above the lower end's 17460, so there is no
    // dead zone.
    EXPECT_TRUE(
        json::parse(Cli2011({"bonus", "--json", "19283.34", "8000"}).out)["DeadZone"].is_null());

    // The gain is 48705 − 48650.344 as shown, not the difference of the Doubles.
    const Result gain = Cli2011({"bonus", "--foreign", "60119.18", "5599.65", "395.88"});
    EXPECT_NE(gain.out.find("税后收入：48650.344\n"), std::string::npos) << gain.out;
    EXPECT_NE(gain.out.find("比现在多54.656元。\n"), std::string::npos) << gain.out;
    const json exact =
        json::parse(Cli2011({"bonus", "--json", "--foreign", "60119.18", "5599.65", "395.88"}).out);
    // The JSON gain is also the difference of the shown amounts, exactly 54.656 as a double.
    EXPECT_EQ(exact["DeadZone"]["Gain"].get<double>(), 54.656);
}

TEST(Cli, AntiBonusListsEveryBonusSmallestFirst)
{
    // 17460 is reached both at 18000 in the 3% bracket and at 19283.33 in the 10% bracket. The
    // note with the count comes first, and then the amounts in ascending order.
    const Result two = Cli2011({"anti-bonus", "17460", "8000"});
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.out.find("注意：有2个年终奖金额得到税后收入17460元，结果不唯一"), 0u) << two.out;
    const auto first = two.out.find("年终奖金额：18000元\n");
    const auto second = two.out.find("年终奖金额：19283.3333333333元\n");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);

    // Worked through: the shortfall is 3500 − 2800 = 700, so 12000 gives 11300 taxable, an average
    // of 941.67 in the 3% bracket. The tax is 339, and 12000 − 339 = 11661.
    const Result one = Cli2011({"anti-bonus", "11661", "3000", "200"});
    EXPECT_EQ(one.out.substr(0, one.out.find('\n')), "年终奖金额：12000元");
    EXPECT_NE(one.out.find("税后收入：11661\n"), std::string::npos);

    const json j = json::parse(Cli2011({"anti-bonus", "--json", "17460", "8000"}).out);
    EXPECT_EQ(j["Unique"], false);
    ASSERT_EQ(j["YearAwards"].size(), 2u);
    // Plain output prints 15 significant digits, while the JSON keeps the full double.
    EXPECT_EQ(j["YearAwards"][1]["YearAward"].get<double>(), 19283.333333333332);
    EXPECT_EQ(j["YearAwards"][1]["display"]["TxtIncomeAfterTax"], "17460");

    // 18861.74 solves the level 2 formula with its average on the bound, where it
    // belongs to level 1 and leaves 18321.74.
    const Result bound = Cli2011({"anti-bonus", "17166.74", "2638.26"});
    // The level 1 solution: the shortfall is 3500 − 2638.26 = 861.74, so 0.97x + 25.8522 =
    // 17166.74 gives x = 17671.018….
    EXPECT_EQ(bound.out.substr(0, bound.out.find('\n')), "年终奖金额：17671.0183505155元");
    EXPECT_EQ(bound.out.find("18861.74"), std::string::npos) << bound.out;

    const Result refused = Cli2011({"anti-bonus", "--json", "abc", "8000"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(json::parse(refused.out)["error"]["box"], "TxtIncomeAfterTax");
    const Result overflow = Cli2011({"anti-bonus", "1.7e308", "8000"});
    EXPECT_EQ(overflow.status, 1);
    EXPECT_NE(overflow.err.find("溢出"), std::string::npos);
}

TEST(Cli, BatchExitStatusAndSummary)
{
    // With no social security column, 8000 → 4500 at 10% gives 345 and 5000 → 1500 at 3% gives 45,
    // for a total of 390. The result columns follow the input's own columns, and the summary goes
    // to stderr.
    const std::string good = "id,income\n1,8000\n2,5000\n";
    const Result ok = Cli2011({"batch", "wage"}, &good);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "id,income,taxable_income,rate,deduct,tax,income_after_tax,error\n"
                      "1,8000,4500元,10%,105元,345,7655,\n"
                      "2,5000,1500元,3%,0元,45,4955,\n");
    EXPECT_EQ(ok.err, "共2行，其中0行被拒绝；税额合计390。\n");

    // "-" names stdin explicitly. The row with an empty bonus is refused, and the total counts
    // only the accepted 24000 bonus, 2400 − 105 = 2295.
    const std::string mixed = "bonus,income\n24000,8000\n,8000\n";
    const Result refused = Cli2011({"batch", "bonus", "-"}, &mixed);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "共2行，其中1行被拒绝；税额合计2295。\n");

    const std::string file = TestFile("input.csv");
    std::ofstream(file) << good;
    const Result fromFile = Cli2011({"batch", "--json", "wage", file});
    EXPECT_EQ(fromFile.status, 0);
    // With --json, each output line is its own JSON document. The first line belongs to the first
    // row.
    EXPECT_EQ(json::parse(fromFile.out.substr(0, fromFile.out.find('\n')))["result"]["Tax"], 345.0);

    const std::string huge = "income\n1.7e308\n1.7e308\n1.7e308\n";
    const Result overflow = Cli2011({"batch", "wage"}, &huge);
    EXPECT_EQ(overflow.status, 1);
    // Four newlines means the header plus one line for each row, so an overflow in every row still
    // writes each row and exits 1.
    EXPECT_EQ(std::count(overflow.out.begin(), overflow.out.end(), '\n'), 4);
    EXPECT_NE(overflow.err.find("溢出"), std::string::npos) << overflow.err;

    const std::string noIncome = "id,golds\n1,0\n";
    const Result unusable = Cli2011({"batch", "wage"}, &noIncome);
    // A header that cannot be used, an unreadable file or an unknown batch kind all count as
    // usage-level failures with status 2.
    EXPECT_EQ(unusable.status, 2);
    EXPECT_EQ(unusable.err, "表头中缺少“income”一栏。\n");
    EXPECT_EQ(Cli2011({"batch", "wage", TestFile("missing.csv")}).status, 2);
    EXPECT_EQ(Cli2011({"batch", "salary"}).status, 2);
}

namespace {

// Output that cannot be written: a full disk, a closed descriptor, a pipe
// whose reader has gone (SIGPIPE ignored, as shells in pipelines may have it).
TEST(Cli, OutputThatCannotBeWrittenIsAnError)
{
    // With SIGPIPE ignored, writing to a pipe without a reader fails with EPIPE instead of killing
    // the test process. The default is restored at the end.
    std::signal(SIGPIPE, SIG_IGN);
    // These cover plain output, the 2019 law, reconcile and JSON, so each way of printing meets
    // the failing stream.
    const std::vector<std::vector<std::string>> commands = {
        {"wage", "8000", "1000"},
        {"wage", "--law", "2019", "20000"},
        {"reconcile", "--wages", "240000", "--withheld", "14280"},
        {"bonus", "--json", "--law", "2019", "36000"},
    };
    for (const auto& args : commands) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // Closing the read end first makes every write to the write end fail.
        close(ends[0]);
        std::FILE* broken = fdopen(ends[1], "w");
        // On Linux, every write to /dev/full fails with ENOSPC.
        std::FILE* full = std::fopen("/dev/full", "w");
        for (std::FILE* out : {broken, full}) {
            char* errText = nullptr;
            std::size_t errSize = 0;
            // open_memstream captures stderr in memory. errText and errSize are only valid to read
            // after the fclose below.
            std::FILE* err = open_memstream(&errText, &errSize);
            std::FILE* in = std::fopen("/dev/null", "rb");
            std::vector<std::string> argv{"levora-tax-cli"};
            argv.insert(argv.end(), args.begin(), args.end());
            // RunCli takes argv with the program name first, plus the three streams. A command
            // that would otherwise succeed must return 2 when its output is lost.
            EXPECT_EQ(RunCli(argv, in, out, err), 2) << args[0];
            std::fclose(err);
            // rfind with position 0 tests for a prefix.
            EXPECT_EQ(std::string(errText, errSize).rfind("无法写出结果：", 0), 0u) << args[0];
            std::free(errText);
            std::fclose(in);
            std::fclose(out);
        }
    }
    std::signal(SIGPIPE, SIG_DFL);
}

} // namespace

// -o: the file appears whole when the run ends, and a run that cannot use its
// input leaves what was there before.
TEST(Cli, BatchOutputFileAppearsWhole)
{
    const std::string path = TestFile("out") + ".csv";
    std::remove(path.c_str());
    const std::string input = "income\n8000\n3000\n";
    // The 3000 row is at or below the start point, so the run exits 1. The file is still written,
    // and nothing goes to stdout.
    const Result r = Cli({"batch", "--law", "2011", "wage", "-o", path}, &input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    auto read = [&path] {
        std::string text;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[256];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                text.append(buf, n);
            std::fclose(f);
        }
        return text;
    };
    const std::string written = read();
    // The file must match, byte for byte, what the same run prints to stdout without -o.
    EXPECT_EQ(written, Cli({"batch", "--law", "2011", "wage"}, &input).out);

    const std::string broken = "";
    // Empty input has no header, so the run fails with 2. The earlier file has to survive
    // unchanged, and no path.part may be left behind.
    EXPECT_EQ(Cli({"batch", "--law", "2011", "wage", "-o", path}, &broken).status, 2);
    EXPECT_EQ(read(), written);
    EXPECT_EQ(std::fopen((path + ".part").c_str(), "rb"), nullptr);
    std::remove((path + ".xlsx").c_str());
    // This combination is refused with 2 before anything is created at the .xlsx path.
    EXPECT_EQ(Cli({"batch", "--json", "wage", "-o", path + ".xlsx"}, &input).status, 2);
    EXPECT_EQ(std::fopen((path + ".xlsx").c_str(), "rb"), nullptr);
    std::remove(path.c_str());
}
