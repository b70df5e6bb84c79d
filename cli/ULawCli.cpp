#include "ULawCli.h"

#include "UBatchFile.h"
#include "UCliJson.h"
#include "UConsole.h"
#include "ULawBatch.h"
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

using LawForms::TLine;
using LawJson::Json;

// The reconciliation's figures: option, JSON key, the figure.
struct TFigure
{
    const char *Option, *Key;
    TLawField Name;
    TFen TReconciliationInfo::*Field;
};
const std::array<TFigure, 9> Figures = {{
    {"--wages", "wages", TLawField::Wages, &TReconciliationInfo::Wages},
    {"--labour", "labour", TLawField::Labour, &TReconciliationInfo::Labour},
    {"--author", "author", TLawField::Author, &TReconciliationInfo::Author},
    {"--royalties", "royalties", TLawField::Royalties, &TReconciliationInfo::Royalties},
    {"--golds", "golds", TLawField::YearGolds, &TReconciliationInfo::Golds},
    {"--special-additional", "special_additional", TLawField::SpecialAdditional,
     &TReconciliationInfo::SpecialAdditional},
    {"--other", "other", TLawField::Other, &TReconciliationInfo::Other},
    {"--donations", "donations", TLawField::Donations, &TReconciliationInfo::Donations},
    {"--withheld", "withheld", TLawField::Withheld, &TReconciliationInfo::Withheld},
}};

void Print(const Json& j)
{
    std::cout << CliJson::Dump(j) << '\n';
}

Json WithLaw(std::string_view law, const Json& fields)
{
    Json j{{"Law", law}};
    j.update(fields);
    return j;
}

void PrintLines(std::string_view law, const std::vector<TLine>& lines)
{
    std::cout << "适用税法：" << law << '\n';
    for (const TLine& line : lines)
        std::cout << LawForms::Joined(line) << '\n';
}

// "2019年起…（--law 2019）": where an option of the later laws starts to apply.
template <typename TPredicate> std::string Since(TPredicate has)
{
    const TLawRules& first = LawRules::First(has);
    return std::to_string(first.From.Year) + "年起";
}
template <typename TPredicate> std::string LawOption(TPredicate has)
{
    return "（--law " + std::string(LawRules::First(has).Law) + "）";
}

// The year a rule starts, for the help texts.
template <typename TPredicate> std::string Year(TPredicate has)
{
    return std::to_string(LawRules::First(has).From.Year);
}

bool FullYear(const TLawRules& r)
{
    return r.FullYearDeduction;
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
    const auto residents = &TLawRules::CumulativeForResidents;
    const auto annual = &TLawRules::HasAnnualIncome;
    const TLawRules& fullYearRules = LawRules::First(FullYear);
    for (CLI::App* cmd : {wage, bonus, batch}) {
        cmd->add_option("--law", law,
                        "the law by the date it took effect (default " +
                            LawRules::LawNames().front() + ")")
            ->check(CLI::IsMember(LawRules::LawNames()));
        cmd->add_option("--paid", paid, "YYYY-MM: the law in force when the money was paid");
    }
    wage->add_option("--special-additional", special,
                     Year(residents) + " residents: the month's special additional deductions");
    wage->add_option("--other", other,
                     Year(residents) + " residents: the month's other deductions");
    wage->add_option("--tax-free", taxFree,
                     Year(residents) + " residents: the month's tax-free income");
    wage->add_flag("--full-year", fullYear,
                   "from " + Year(FullYear) + ": the whole previous year here with at most " +
                       std::to_string(fullYearRules.FullYearIncomeCapYuan) + ": " +
                       std::to_string(fullYearRules.BasicDeductionYuan) + " from January");
    bonus->add_option("--year-taxable", yearTaxable,
                      Year(annual) + ": the year's taxable comprehensive income without the bonus");

    withholdCmd = app.add_subcommand(
        "withhold", "residents' cumulative withholding from " + Year(residents) +
                        ", one CSV row a month "
                        "(employee, month YYYY-MM, income; golds, special_additional, other, "
                        "tax_free, months_employed, full_year)");
    withholdCmd->add_flag("--json", o.Json, "one JSON object a row with every figure");
    withholdCmd->add_option("FILE", withholdFile, "the CSV file; - or none for standard input");

    reconcileCmd =
        app.add_subcommand("reconcile", "the year's reconciliation (from " + Year(annual) + ")");
    reconcileCmd->add_flag("--json", o.Json, "one JSON object with every figure");
    reconcileCmd->add_option("--input", reconcileInput,
                             "a JSON object with the figures (keys as the options, _ for -); - "
                             "for standard input");
    for (std::size_t i = 0; i < Figures.size(); ++i)
        reconcileCmd->add_option(Figures[i].Option, figures[i],
                                 std::string(LawForms::FieldName(Figures[i].Name)));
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
        const TLawRules* rules = nullptr;
        try {
            rules = &LawRules::Choose(law, paid);
        } catch (const ELawRefused& e) {
            std::cerr << LawForms::RefusalText(e.Refusal()) << '\n';
            return 2;
        }
        const bool residentFigures =
            !special.empty() || !other.empty() || !taxFree.empty() || fullYear;
        if (residentFigures && (!rules->CumulativeForResidents() || o.Foreign)) {
            std::cerr << "--special-additional、--other、--tax-free和--full-year只用于"
                      << Since(&TLawRules::CumulativeForResidents) << "居民个人的工资"
                      << LawOption(&TLawRules::CumulativeForResidents) << "。\n";
            return 2;
        }
        if (!yearTaxable.empty() && !rules->HasAnnualIncome()) {
            std::cerr << "--year-taxable只用于" << Since(&TLawRules::HasAnnualIncome) << "的年终奖"
                      << LawOption(&TLawRules::HasAnnualIncome) << "。\n";
            return 2;
        }
        const bool bonusKind = *bonusCmd || (batch && *batchKind == "bonus");
        if (batch && *batchKind == "withhold") {
            if ((!law.empty() || !paid.empty()) && !rules->CumulativeForResidents()) {
                std::cerr << "累计预扣法自" << Since(&TLawRules::CumulativeForResidents) << "施行"
                          << LawOption(&TLawRules::CumulativeForResidents) << "。\n";
                return 2;
            }
            return Withhold(true, *batchFile);
        }
        // The 2011 schedule is the 80-bit engine's, through the commands of main.
        if (bonusKind ? rules->Bonus == TBonusMethod::Schedule2011
                      : rules->Wage == TWageMethod::Schedule2011)
            return std::nullopt;
        if (*wageCmd)
            return Wage(*rules);
        if (*bonusCmd)
            return Bonus(*rules);
        return Batch(*rules);
    } catch (const ELawRefused& e) {
        return Commands::Refuse(o, LawForms::RefusalText(e.Refusal()));
    }
}

int TLawCli::Wage(const TLawRules& rules)
{
    if (rules.CumulativeForResidents() && !o.Foreign)
        return ResidentYear(rules);
    const TFen income = LawEntry::Read(o.A, TLawField::Income, false);
    const TFen golds = LawEntry::Read(o.B, TLawField::Golds, true);
    LawEntry::CheckGolds(income, golds);
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, o.Foreign);
    if (o.Json)
        Print(WithLaw(rules.Law, LawJson::MonthlyTax(r)));
    else
        PrintLines(LawForms::WageLaw(rules, o.Foreign), LawForms::MonthlyTaxLines(r));
    return 0;
}

// A resident's year from January to the month paid (December without --paid),
// the same figures every month.
int TLawCli::ResidentYear(const TLawRules& rules)
{
    const auto paidMonth = TMonth::Parse(paid);
    TCumulativeWithholdingManager::TEntry e;
    e.Year = paidMonth ? paidMonth->Year : rules.From.Year;
    e.Income = LawEntry::Read(o.A, TLawField::Income, false);
    e.Golds = LawEntry::Read(o.B, TLawField::Golds, true);
    LawEntry::CheckGolds(e.Income, e.Golds);
    e.SpecialAdditional = LawEntry::Read(special, TLawField::SpecialAdditional, true);
    e.Other = LawEntry::Read(other, TLawField::Other, true);
    e.TaxFree = LawEntry::Read(taxFree, TLawField::TaxFree, true);
    e.FullYearDeduction = fullYear;
    const TWithholdingYearInfo y =
        TCumulativeWithholdingManager().Year(e, paidMonth ? paidMonth->Month : 12);
    if (o.Json) {
        Json months = Json::array();
        for (const auto& r : y.Months)
            months.push_back(LawJson::Withholding(r));
        Print(Json{{"Law", rules.Law},
                   {"Year", y.Year},
                   {"Months", std::move(months)},
                   {"TotalTax", LawJson::Money(y.TotalTax)}});
        return 0;
    }
    PrintLines(LawForms::ResidentYearLaw(rules, y.Year), LawForms::ResidentYearLines(y));
    return 0;
}

int TLawCli::Bonus(const TLawRules& rules)
{
    TLawBonusManager::TEntry e;
    e.YearAward = LawEntry::Read(o.A, TLawField::YearAward, false);
    e.Income = LawEntry::Read(o.B, TLawField::MonthIncome, false);
    e.Golds = LawEntry::Read(o.C, TLawField::Golds, true);
    e.Foreign = o.Foreign;
    if (!yearTaxable.empty())
        e.YearTaxable = LawEntry::ReadSigned(yearTaxable, TLawField::YearTaxable);
    const TLawBonusResult r = TLawBonusManager().Result(rules, e);
    if (o.Json) {
        if (!rules.HasAnnualIncome()) {
            Json j = WithLaw(rules.Law, LawJson::Bonus(*r.Separate));
            j["DeadZone"] = LawJson::DeadZone(r.Separate->Zone, r.Separate->ZoneGain);
            Print(j);
            return 0;
        }
        Json j{{"Law", rules.Law}, {"SeparateAllowed", rules.SeparateBonus()}};
        j["Separate"] = r.Separate ? LawJson::Bonus(*r.Separate) : Json(nullptr);
        j["DeadZone"] =
            r.Separate ? LawJson::DeadZone(r.Separate->Zone, r.Separate->ZoneGain) : Json(nullptr);
        Json all = Json::array();
        for (const auto& z : r.Zones)
            all.push_back(LawJson::DeadZone(z, TFen()));
        j["DeadZones"] = std::move(all);
        j["Choice"] = r.Choice ? LawJson::Choice(*r.Choice) : Json(nullptr);
        Print(j);
        return 0;
    }
    PrintLines(LawForms::BonusLaw(rules), LawForms::BonusResultLines(r));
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
    const TLawRules& rules = LawRules::First(&TLawRules::HasAnnualIncome);
    const TReconciliationInfo r = TReconciliationManager().Calculate(rules, in);
    if (o.Json)
        Print(LawJson::Reconciliation(r));
    else
        PrintLines(LawForms::ReconciliationLaw(rules), LawForms::ReconciliationLines(r));
    return 0;
}

int TLawCli::Batch(const TLawRules& rules)
{
    const auto kind = *batchKind == "wage" ? TLawBatch::TKind::Wage : TLawBatch::TKind::Bonus;
    return RunBatchFile(
        TLawBatch(kind, rules, o.Json ? TLawBatch::TOutput::Json : TLawBatch::TOutput::Csv),
        *batchFile);
}

int TLawCli::Withhold(bool csv, const std::string& file)
{
    const auto output = o.Json ? TLawBatch::TOutput::Json
                        : csv  ? TLawBatch::TOutput::Csv
                               : TLawBatch::TOutput::Text;
    return RunBatchFile(TLawBatch(TLawBatch::TKind::Withhold,
                                  LawRules::First(&TLawRules::CumulativeForResidents), output),
                        file);
}
