#include "ULawCli.h"

#include "UBatchFile.h"
#include "UCliJson.h"
#include "UConsole.h"
#include "ULawBatch.h"
#include "ULawEntry.h"
#include "ULawJson.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace {

using LawJson::Json;
using TId = TLaw::TId;

// The reconciliation's figures: option, JSON key, name in messages, caption.
struct TFigure
{
    const char *Option, *Key, *Name;
    TFen TReconciliationInfo::*Field;
};
const std::array<TFigure, 9> Figures = {{
    {"--wages", "wages", "工资薪金收入", &TReconciliationInfo::Wages},
    {"--labour", "labour", "劳务报酬收入", &TReconciliationInfo::Labour},
    {"--author", "author", "稿酬收入", &TReconciliationInfo::Author},
    {"--royalties", "royalties", "特许权使用费收入", &TReconciliationInfo::Royalties},
    {"--golds", "golds", "专项扣除（社保及公积金）", &TReconciliationInfo::Golds},
    {"--special-additional", "special_additional", "专项附加扣除",
     &TReconciliationInfo::SpecialAdditional},
    {"--other", "other", "其他扣除", &TReconciliationInfo::Other},
    {"--donations", "donations", "准予扣除的捐赠额", &TReconciliationInfo::Donations},
    {"--withheld", "withheld", "已预缴税额", &TReconciliationInfo::Withheld},
}};

void Print(const Json& j)
{
    std::cout << CliJson::Dump(j) << '\n';
}

std::string Yuan(TFen amount)
{
    return amount.Format() + "元";
}

TFen NotBelowZero(TFen amount)
{
    return amount < TFen() ? TFen() : amount;
}

Json WithLaw(std::string_view law, const Json& fields)
{
    Json j{{"Law", law}};
    j.update(fields);
    return j;
}

void PrintDeadZoneHint(const TLawDeadZoneInfo& z, TFen afterTax)
{
    std::cout << "提示：年终奖高于" << z.From.Format() << "元、低于" << z.To.Format()
              << "元时多发反而少得。年终奖为" << z.From.Format() << "元时税后收入为"
              << z.AfterTaxAtFrom.Format() << "元，比现在多"
              << (z.AfterTaxAtFrom - afterTax).Format() << "元。\n";
}

void PrintBonusLines(const TLawBonusInfo& r, bool withStartPoint)
{
    std::cout << "年终奖金额：" << Yuan(r.YearAward) << '\n';
    if (withStartPoint) {
        std::cout << "应纳税所得额：" << Yuan(NotBelowZero(r.TaxableIncome)) << '\n';
        std::cout << "起征额：5000元\n";
    }
    std::cout << "年终奖平均数："
              << TFen::FromFen(TFen::RoundDiv(NotBelowZero(r.TaxableIncome).Fen(), 12)).Format2()
              << "元\n"
              << "适用税率：" << r.Percent << "%\n"
              << "速算扣除数：" << Yuan(r.Deduct) << '\n'
              << "应纳税额：" << r.Tax.Format() << '\n'
              << "税后收入：" << r.IncomeAfterTax.Format() << '\n';
}

// The flat JSON object of the reconciliation's figures, numbers kept as the
// text they were written in, so that no binary floating point touches them.
class TFigureReader : public nlohmann::json_sax<nlohmann::json>
{
public:
    std::map<std::string, std::string> Values;
    std::string Error;

    bool null() override { return Fail("null"); }
    bool boolean(bool) override { return Fail("true/false"); }
    bool number_integer(number_integer_t v) override { return Take(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Take(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return Take(s); }
    bool string(string_t& s) override { return Take(s); }
    bool binary(binary_t&) override { return Fail("binary"); }
    bool start_object(std::size_t) override
    {
        if (depth++ == 0)
            return true;
        return Fail("对象");
    }
    bool end_object() override
    {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override { return Fail("数组"); }
    bool end_array() override { return true; }
    bool key(string_t& k) override
    {
        currentKey = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override
    {
        Error = "JSON输入在第" + std::to_string(position) + "个字节处无法读取。";
        return false;
    }

private:
    bool Take(const std::string& text)
    {
        if (depth != 1)
            return Fail("单独的值");
        Values[currentKey] = text;
        return true;
    }
    bool Fail(const char* what)
    {
        Error = std::string("JSON输入应为一个对象，各字段为数字或字符串，不能是") + what + "。";
        return false;
    }

    std::string currentKey;
    int depth = 0;
};

} // namespace

void TLawCli::Register(CLI::App& app, CLI::App* wage, CLI::App* bonus, CLI::App* batch,
                       const std::string* kind, const std::string* file)
{
    wageCmd = wage;
    bonusCmd = bonus;
    batchCmd = batch;
    batchKind = kind;
    batchFile = file;
    for (CLI::App* cmd : {wage, bonus, batch}) {
        cmd->add_option("--law", law, "the law by the date it took effect (default 2011)")
            ->check(CLI::IsMember({"2011", "2018-10", "2019"}));
        cmd->add_option("--paid", paid, "YYYY-MM: the law in force when the money was paid");
    }
    wage->add_option("--special-additional", special,
                     "2019 residents: the month's special additional deductions");
    wage->add_option("--other", other, "2019 residents: the month's other deductions");
    wage->add_option("--tax-free", taxFree, "2019 residents: the month's tax-free income");
    wage->add_flag(
        "--full-year", fullYear,
        "from 2021: the whole previous year here with at most 60000: 60000 from January");
    bonus->add_option("--year-taxable", yearTaxable,
                      "2019: the year's taxable comprehensive income without the bonus");

    withholdCmd = app.add_subcommand(
        "withhold", "residents' cumulative withholding from 2019, one CSV row a month "
                    "(employee, month YYYY-MM, income; golds, special_additional, other, "
                    "tax_free, months_employed, full_year)");
    withholdCmd->add_flag("--json", o.Json, "one JSON object a row with every figure");
    withholdCmd->add_option("FILE", withholdFile, "the CSV file; - or none for standard input");

    reconcileCmd = app.add_subcommand("reconcile", "the year's reconciliation (from 2019)");
    reconcileCmd->add_flag("--json", o.Json, "one JSON object with every figure");
    reconcileCmd->add_option("--input", reconcileInput,
                             "a JSON object with the figures (keys as the options, _ for -); - "
                             "for standard input");
    for (std::size_t i = 0; i < Figures.size(); ++i)
        reconcileCmd->add_option(Figures[i].Option, figures[i], Figures[i].Name);
}

std::optional<TLawCli::TChoice> TLawCli::Resolve(std::string& error) const
{
    TChoice c;
    if (!paid.empty()) {
        c.Paid = TLaw::ParseMonth(paid);
        if (!c.Paid) {
            error = "--paid 应写作YYYY-MM（如2019-01）：" + paid;
            return std::nullopt;
        }
        const auto inForce = TLaw::InForce(*c.Paid);
        if (!inForce) {
            error = "本程序计算2011年9月1日起施行的税法，" + paid + "不在其中。";
            return std::nullopt;
        }
        c.Law = *inForce;
    }
    if (!law.empty()) {
        const TId named = *TLaw::Parse(law);
        if (c.Paid && named != c.Law) {
            error = "--law " + law + "与--paid " + paid + "不符：" + paid + "适用" +
                    std::string(TLaw::Name(c.Law)) + "起施行的税法。";
            return std::nullopt;
        }
        c.Law = named;
    }
    return c;
}

std::optional<int> TLawCli::Run()
{
    try {
        if (*withholdCmd)
            return Withhold(false, withholdFile);
        if (*reconcileCmd)
            return Reconcile();
        const bool batch = static_cast<bool>(*batchCmd);
        if (!*wageCmd && !*bonusCmd && !batch)
            return std::nullopt;
        std::string error;
        const auto choice = Resolve(error);
        if (!choice) {
            std::cerr << error << '\n';
            return 2;
        }
        const bool residentFigures =
            !special.empty() || !other.empty() || !taxFree.empty() || fullYear;
        if (residentFigures && (choice->Law != TId::Y2019 || o.Foreign)) {
            std::cerr << "--special-additional、--other、--tax-free和--full-year只用于2019年起"
                         "居民个人的工资（--law 2019）。\n";
            return 2;
        }
        if (!yearTaxable.empty() && choice->Law != TId::Y2019) {
            std::cerr << "--year-taxable只用于2019年起的年终奖（--law 2019）。\n";
            return 2;
        }
        if (batch && *batchKind == "withhold") {
            if ((!law.empty() || !paid.empty()) && choice->Law != TId::Y2019) {
                std::cerr << "累计预扣法自2019年起施行（--law 2019）。\n";
                return 2;
            }
            return Withhold(true, *batchFile);
        }
        if (choice->Law == TId::Y2011)
            return std::nullopt;
        if (*wageCmd)
            return Wage(*choice);
        if (*bonusCmd)
            return Bonus(*choice);
        return Batch(*choice);
    } catch (const ELawRefused& e) {
        return Commands::Refuse(o, e.what());
    } catch (const ELawOverflow& e) {
        return Commands::Refuse(o, e.what());
    }
}

int TLawCli::Wage(const TChoice& c)
{
    if (c.Law == TId::Y2019 && !o.Foreign)
        return ResidentYear(c);
    const TFen income = LawEntry::Read(o.A, LawEntry::IncomeName, false);
    const TFen golds = LawEntry::Read(o.B, LawEntry::GoldsName, true);
    LawEntry::CheckGolds(income, golds);
    const bool nonResident = c.Law == TId::Y2019;
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(income, golds, !nonResident);
    if (o.Json) {
        Print(WithLaw(TLaw::Name(c.Law), LawJson::MonthlyTax(r)));
        return 0;
    }
    std::cout << (nonResident ? "适用税法：2019年1月1日起，非居民个人工资薪金按月计税\n"
                              : "适用税法：2018年10月1日至12月31日，起征额5000元，月度税率表\n")
              << "收入金额：" << Yuan(r.Income) << '\n'
              << "社保及公积金：" << Yuan(r.Golds)
              << (nonResident && r.Golds != TFen() ? "（非居民个人不扣除）" : "") << '\n'
              << "起征额：" << Yuan(r.StartPoint) << '\n'
              << "应纳税所得额：" << Yuan(NotBelowZero(r.TaxableIncome)) << '\n'
              << "适用税率：" << r.Percent << "%\n"
              << "速算扣除数：" << Yuan(r.Deduct) << '\n'
              << "应纳税额：" << r.Tax.Format() << '\n'
              << "税后收入：" << r.IncomeAfterTax.Format() << '\n';
    return 0;
}

// A resident's year from January to the month paid (December without --paid),
// the same figures every month.
int TLawCli::ResidentYear(const TChoice& c)
{
    TCumulativeWithholdingManager::TEntry e;
    e.Year = c.Paid ? c.Paid->Year : 2019;
    e.Income = LawEntry::Read(o.A, LawEntry::IncomeName, false);
    e.Golds = LawEntry::Read(o.B, LawEntry::GoldsName, true);
    LawEntry::CheckGolds(e.Income, e.Golds);
    e.SpecialAdditional = LawEntry::Read(special, "专项附加扣除", true);
    e.Other = LawEntry::Read(other, "其他扣除", true);
    e.TaxFree = LawEntry::Read(taxFree, "免税收入", true);
    e.FullYearDeduction = fullYear;
    const int last = c.Paid ? c.Paid->Month : 12;
    const TCumulativeWithholdingManager m;
    TCumulativeWithholdingManager::TState state;
    Json months = Json::array();
    TFen total;
    std::ostringstream lines;
    for (int month = 1; month <= last; ++month) {
        e.Month = month;
        const TWithholdingInfo r = m.Next(state, e);
        total += r.Tax;
        if (o.Json) {
            months.push_back(LawJson::Withholding(r));
            continue;
        }
        lines << month << "月：累计应纳税所得额" << Yuan(NotBelowZero(r.CumTaxableIncome))
              << "，税率" << r.Percent << "%，速算扣除数" << Yuan(r.Deduct) << "，累计应纳税额"
              << Yuan(r.CumTax) << "，本月预扣预缴税额" << Yuan(r.Tax) << "，税后收入"
              << Yuan(r.IncomeAfterTax) << '\n';
    }
    if (o.Json) {
        Print(Json{{"Law", "2019"},
                   {"Year", e.Year},
                   {"Months", std::move(months)},
                   {"TotalTax", LawJson::Money(total)}});
        return 0;
    }
    std::cout << "适用税法：2019年1月1日起，居民个人工资薪金累计预扣法（" << e.Year
              << "年，每月数额相同）\n"
              << "每月收入金额：" << Yuan(e.Income) << '\n'
              << "每月社保及公积金：" << Yuan(e.Golds) << '\n'
              << "每月专项附加扣除：" << Yuan(e.SpecialAdditional) << '\n'
              << "每月其他扣除：" << Yuan(e.Other) << '\n'
              << "每月免税收入：" << Yuan(e.TaxFree) << '\n'
              << "累计减除费用：" << (fullYear ? "全年60000元自1月起扣除" : "每月5000元") << '\n'
              << lines.str() << "1月至" << last << "月预扣预缴税额合计：" << total.Format() << '\n';
    return 0;
}

int TLawCli::Bonus(const TChoice& c)
{
    const TFen bonus = LawEntry::Read(o.A, LawEntry::BonusName, false);
    const TFen income = LawEntry::Read(o.B, LawEntry::MonthIncomeName, false);
    const TFen golds = LawEntry::Read(o.C, LawEntry::GoldsName, true);
    const TLawBonusManager m;
    if (c.Law == TId::Y2018Oct) {
        const TLawBonusInfo r = m.CalculateTransition(bonus, income, golds);
        const auto zone = m.Find(bonus, r.Shortfall);
        if (o.Json) {
            Json j = WithLaw("2018-10", LawJson::Bonus(r));
            j["DeadZone"] = LawJson::DeadZone(zone, r.IncomeAfterTax);
            Print(j);
            return 0;
        }
        std::cout << "适用税法：2018年10月1日至12月31日，起征额5000元，月度税率表\n";
        PrintBonusLines(r, true);
        if (zone)
            PrintDeadZoneHint(*zone, r.IncomeAfterTax);
        return 0;
    }
    if (o.Foreign)
        throw ELawRefused("非居民个人取得的数月奖金另有计税办法，本程序不计算。");
    const bool separate = !c.Paid || TLaw::SeparateBonusAllowed(c.Paid->Year);
    std::optional<TBonusChoiceInfo> choice;
    if (!yearTaxable.empty() || !separate)
        choice = m.Compare(bonus,
                           yearTaxable.empty()
                               ? TFen()
                               : LawEntry::ReadSigned(yearTaxable, "其他综合所得应纳税所得额"),
                           separate);
    std::optional<TLawBonusInfo> r;
    std::optional<TLawDeadZoneInfo> zone;
    std::vector<TLawDeadZoneInfo> zones;
    if (separate) {
        r = m.CalculateSeparate(bonus);
        zone = m.Find(bonus, TFen());
        for (int level = 1; level < TLawTable::Levels; ++level)
            if (const auto z = m.Zone(level, TFen()))
                zones.push_back(*z);
    }
    if (o.Json) {
        Json j{{"Law", "2019"}, {"SeparateAllowed", separate}};
        j["Separate"] = r ? LawJson::Bonus(*r) : Json(nullptr);
        j["DeadZone"] = r ? LawJson::DeadZone(zone, r->IncomeAfterTax) : Json(nullptr);
        Json all = Json::array();
        for (const auto& z : zones)
            all.push_back(LawJson::DeadZone(z, z.AfterTaxAtFrom));
        j["DeadZones"] = std::move(all);
        j["Choice"] = choice ? LawJson::Choice(*choice) : Json(nullptr);
        Print(j);
        return 0;
    }
    if (separate) {
        std::cout << "适用税法：2019年1月1日起，全年一次性奖金单独计税（可选至"
                  << TLaw::LastSeparateBonusYear << "年12月31日）\n";
        PrintBonusLines(*r, false);
        if (zone)
            PrintDeadZoneHint(*zone, r->IncomeAfterTax);
        std::cout << "多发少得的区间（年终奖高于前者、低于后者）：\n";
        for (const auto& z : zones)
            std::cout << "  " << z.From.Format() << "元至" << z.To.Format() << "元\n";
    } else {
        std::cout << "适用税法：" << TLaw::LastSeparateBonusYear + 1
                  << "年起全年一次性奖金不再单独计税，并入当年综合所得\n"
                  << "年终奖金额：" << Yuan(bonus) << '\n';
    }
    if (choice) {
        std::cout << "其他综合所得应纳税所得额：" << Yuan(choice->YearTaxable) << '\n';
        if (separate)
            std::cout << "单独计税：年终奖税额" << Yuan(choice->SeparateBonusTax)
                      << "＋综合所得税额" << Yuan(choice->SeparateOtherTax) << "＝"
                      << Yuan(choice->SeparateTotal) << '\n';
        std::cout << "并入综合所得：应纳税所得额" << Yuan(NotBelowZero(choice->CombinedTaxable))
                  << "，税额" << Yuan(choice->CombinedTotal) << '\n';
        if (separate) {
            using TWay = TBonusChoiceInfo::TWay;
            if (choice->Cheaper == TWay::Same)
                std::cout << "两种方式税额相同。\n";
            else
                std::cout << (choice->Cheaper == TWay::Separate ? "单独计税" : "并入综合所得")
                          << "少缴税" << Yuan(choice->Saving) << "。\n";
        }
    }
    return 0;
}

int TLawCli::Reconcile()
{
    std::map<std::string, std::string> values;
    if (!reconcileInput.empty()) {
        std::string text;
        if (reconcileInput == "-") {
            text.assign(std::istreambuf_iterator<char>(std::cin), {});
        } else {
            std::FILE* f = TConsole::OpenForReading(reconcileInput);
            if (!f) {
                std::cerr << "无法打开文件：" << reconcileInput << '\n';
                return 2;
            }
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                text.append(buf, n);
            std::fclose(f);
        }
        TFigureReader reader;
        if (!nlohmann::json::sax_parse(text, &reader)) {
            std::cerr << reader.Error << '\n';
            return 2;
        }
        for (const auto& [key, value] : reader.Values) {
            bool known = false;
            for (const auto& f : Figures)
                known = known || key == f.Key;
            if (!known) {
                std::cerr << "JSON输入中有未知的字段“" << key << "”。\n";
                return 2;
            }
        }
        values = std::move(reader.Values);
    }
    TReconciliationInfo in;
    for (std::size_t i = 0; i < Figures.size(); ++i) {
        const std::string* text = nullptr;
        if (!figures[i].empty())
            text = &figures[i];
        else if (const auto it = values.find(Figures[i].Key); it != values.end())
            text = &it->second;
        if (text)
            in.*Figures[i].Field = LawEntry::Read(*text, Figures[i].Name, true);
    }
    const TReconciliationInfo r = TReconciliationManager().Calculate(in);
    if (o.Json) {
        Print(LawJson::Reconciliation(r));
        return 0;
    }
    using TOutcome = TReconciliationInfo::TOutcome;
    std::cout << "适用税法：2019年1月1日起，综合所得年度汇算\n"
              << "工资薪金收入：" << Yuan(r.Wages) << '\n'
              << "劳务报酬收入：" << Yuan(r.Labour) << "（按80%计入）\n"
              << "稿酬收入：" << Yuan(r.Author) << "（按56%计入）\n"
              << "特许权使用费收入：" << Yuan(r.Royalties) << "（按80%计入）\n"
              << "收入额合计：" << Yuan(r.IncomeAmount) << '\n'
              << "减除费用：" << Yuan(r.BasicDeduction) << '\n'
              << "专项扣除：" << Yuan(r.Golds) << '\n'
              << "专项附加扣除：" << Yuan(r.SpecialAdditional) << '\n'
              << "其他扣除：" << Yuan(r.Other) << '\n'
              << "准予扣除的捐赠额：" << Yuan(r.Donations) << '\n'
              << "应纳税所得额：" << Yuan(NotBelowZero(r.TaxableIncome)) << '\n'
              << "适用税率：" << r.Percent << "%\n"
              << "速算扣除数：" << Yuan(r.Deduct) << '\n'
              << "应纳税额：" << r.Tax.Format() << '\n'
              << "已预缴税额：" << r.Withheld.Format() << '\n';
    switch (r.Outcome) {
    case TOutcome::Refund:
        std::cout << "应退税额：" << (-r.Balance).Format() << '\n'
                  << "结论：可申请退税" << Yuan(-r.Balance)
                  << "，需办理年度汇算（不申请退税的可不办理）。\n";
        break;
    case TOutcome::Pay:
        std::cout << "应补税额：" << r.Balance.Format() << '\n'
                  << "结论：需办理年度汇算并补税" << Yuan(r.Balance) << "。\n";
        break;
    case TOutcome::PayExemptIncome:
        std::cout << "应补税额：" << r.Balance.Format() << '\n'
                  << "结论：全年综合所得收入不超过120000元，无需办理年度汇算，不必补税。\n";
        break;
    case TOutcome::PayExemptSmall:
        std::cout << "应补税额：" << r.Balance.Format() << '\n'
                  << "结论：补税不超过400元，无需办理年度汇算，不必补税。\n";
        break;
    case TOutcome::Settled:
        std::cout << "应补（退）税额：0\n"
                  << "结论：已预缴税额与应纳税额一致，无需办理年度汇算。\n";
        break;
    }
    return 0;
}

int TLawCli::Batch(const TChoice& c)
{
    const bool separate = !c.Paid || TLaw::SeparateBonusAllowed(c.Paid->Year);
    const auto kind = *batchKind == "wage" ? TLawBatch::TKind::Wage : TLawBatch::TKind::Bonus;
    return RunBatchFile(TLawBatch(kind, c.Law, separate,
                                  o.Json ? TLawBatch::TOutput::Json : TLawBatch::TOutput::Csv),
                        *batchFile);
}

int TLawCli::Withhold(bool csv, const std::string& file)
{
    const auto output = o.Json ? TLawBatch::TOutput::Json
                        : csv  ? TLawBatch::TOutput::Csv
                               : TLawBatch::TOutput::Text;
    return RunBatchFile(TLawBatch(TLawBatch::TKind::Withhold, TId::Y2019, true, output), file);
}
