// wage: one month's wage tax under the law of the month paid; a resident's
// year of cumulative withholding from 2019.

#include "Engine2011.h"
#include "UCommandOptions.h"
#include "UCommandOutput.h"
#include "UCommandTable.h"
#include "ULawJson.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

using namespace CommandOptions;

struct TWageOptions
{
    TFlags Flags;
    std::string Income, Golds;
    TLaw Law;
    std::string Special, Other, TaxFree;
    bool FullYear = false;
    bool FirstJob = false;
    int StartMonth = 0; // 0: January
};

int Wage2011(const TChosen& chosen, const TWageOptions& o, TCliIo& io)
{
    const auto entry = CheckSalaryEntry(o.Income, o.Golds, o.Flags.Foreign, ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry))
        return io.Refuse(o.Flags.Json, CliJson::Error(*f), f->Message);
    const auto& in = std::get<TSalaryEntry>(entry);
    const TTaxInfo r = TSalaryTaxManager().Calculate(o.Flags.Foreign, in.Income, in.Golds);
    const TSalaryDisplay shown = SalaryCalculateForm(r);
    if (o.Flags.Json) {
        CliJson::Json j = LawAndPaid(chosen);
        j.update(CliJson::TaxInfo(r, shown));
        io.Json(j);
    } else {
        CommandOutput::Print(io, LawForms::WageLaw(*chosen.Rules, o.Flags.Foreign),
                             ShownTexts(shown));
    }
    return 0;
}

// A resident's year from the first month at this employer (January without
// --start-month) to the month paid, the same figures every month.
int ResidentYear(const TChosen& chosen, const TWageOptions& o, TCliIo& io)
{
    const TLawRules& rules = *chosen.Rules;
    TEmploymentYearManager::TEntry e;
    e.Year = chosen.Paid ? chosen.Paid->Year : rules.From.Year;
    e.LastMonth = chosen.Paid ? chosen.Paid->Month : 12;
    e.FirstMonth = o.StartMonth > 0 ? o.StartMonth : 1;
    if (e.FirstMonth > e.LastMonth) {
        io.Err << "--start-month " << e.FirstMonth << "在发放月份"
               << TMonth{e.Year, e.LastMonth}.Text() << "之后。\n";
        return 2;
    }
    TEmploymentYearManager::TMonthFigures f;
    f.Income = LawEntry::Read(o.Income, TLawField::Income, false);
    f.Golds = LawEntry::Read(o.Golds, TLawField::Golds, true);
    LawEntry::CheckGolds(f.Income, f.Golds);
    f.SpecialAdditional = LawEntry::Read(o.Special, TLawField::SpecialAdditional, true);
    f.Other = LawEntry::Read(o.Other, TLawField::Other, true);
    f.TaxFree = LawEntry::Read(o.TaxFree, TLawField::TaxFree, true);
    e.Months.fill(f);
    e.FullYearDeduction = o.FullYear;
    e.FirstJob = o.FirstJob;
    const TWithholdingYearInfo y = TEmploymentYearManager().Calculate(e);
    if (o.Flags.Json) {
        LawJson::Json months = LawJson::Json::array();
        for (const auto& r : y.Months)
            months.push_back(LawJson::Withholding(r));
        LawJson::Json j = LawAndPaid(chosen);
        j.update(LawJson::Json{{"Year", y.Year},
                               {"Months", std::move(months)},
                               {"TotalTax", LawJson::Money(y.TotalTax)}});
        io.Json(j);
        return 0;
    }
    CommandOutput::Print(io, LawForms::ResidentYearLaw(rules, y.Year),
                         LawForms::ResidentYearLines(y));
    return 0;
}

int LawWage(const TChosen& chosen, const TWageOptions& o, TCliIo& io)
{
    const TLawRules& rules = *chosen.Rules;
    if (rules.CumulativeForResidents() && !o.Flags.NonResident)
        return ResidentYear(chosen, o, io);
    const TFen income = LawEntry::Read(o.Income, TLawField::Income, false);
    const TFen golds = LawEntry::Read(o.Golds, TLawField::Golds, true);
    LawEntry::CheckGolds(income, golds);
    const bool nonResident = o.Flags.NonResident;
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, nonResident);
    if (o.Flags.Json) {
        LawJson::Json j = LawAndPaid(chosen);
        j.update(LawJson::MonthlyTax(r));
        io.Json(j);
    } else {
        CommandOutput::Print(io, LawForms::WageLaw(rules, nonResident),
                             LawForms::MonthlyTaxLines(r));
    }
    return 0;
}

int Wage(const TWageOptions& o, TCliIo& io)
{
    const auto chosen = Choose(o.Law, io);
    if (!chosen)
        return 2;
    const TLawRules& rules = *chosen->Rules;
    if (!CheckPerson(o.Flags, rules, io))
        return 2;
    const auto residents = &TLawRules::CumulativeForResidents;
    const bool residentFigures = !o.Special.empty() || !o.Other.empty() || !o.TaxFree.empty() ||
                                 o.FullYear || o.FirstJob || o.StartMonth > 0;
    if (residentFigures && (!rules.CumulativeForResidents() || o.Flags.NonResident)) {
        io.Err << "--special-additional、--other、--tax-free、--full-year、--first-job和"
                  "--start-month只用于"
               << Since(residents) << "居民个人的工资" << LawOption(residents) << "。\n";
        return 2;
    }
    // The 2011 schedule is the 80-bit engine's.
    if (rules.Wage == TWageMethod::Schedule2011)
        return CommandOutput::Refusing2011(o.Flags.Json, io,
                                           [&] { return Wage2011(*chosen, o, io); });
    return CommandOutput::RefusingLaw(o.Flags.Json, io, [&] { return LawWage(*chosen, o, io); });
}

} // namespace

void AddWageCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TWageOptions>();
    CLI::App* cmd = app.add_subcommand("wage", "一个月的工资薪金个人所得税；" +
                                                   Year(&TLawRules::CumulativeForResidents) +
                                                   "年起居民个人按累计预扣法列出1月至发放月份");
    AddFlags(cmd, o->Flags);
    AddAmount(cmd, "INCOME", o->Income);
    AddOptionalAmount(cmd, "GOLDS", o->Golds);
    AddLaw(cmd, o->Law);
    const std::string residents = Year(&TLawRules::CumulativeForResidents) + "年起居民个人：";
    const TLawRules& fullYear =
        LawRules::First([](const TLawRules& r) { return r.FullYearDeduction; });
    const TLawRules& firstJob =
        LawRules::First([](const TLawRules& r) { return r.FirstJobFromJanuary; });
    cmd->add_option("--special-additional", o->Special, residents + "每月专项附加扣除");
    cmd->add_option("--other", o->Other, residents + "每月其他扣除");
    cmd->add_option("--tax-free", o->TaxFree, residents + "每月免税收入");
    cmd->add_option("--start-month", o->StartMonth,
                    residents + "本年在本单位任职的第一个月（1至12）")
        ->check(CLI::Range(1, 12).description(""));
    cmd->add_flag("--full-year", o->FullYear,
                  std::to_string(fullYear.From.Year) + "年起：上年各月均在本单位任职且收入不超过" +
                      std::to_string(fullYear.FullYearIncomeCapYuan) +
                      "元，累计减除费用自1月起按全年" +
                      std::to_string(fullYear.BasicDeductionYuan) + "元扣除");
    cmd->add_flag("--first-job", o->FirstJob,
                  firstJob.From.FirstDayText() +
                      "起：本年首次取得工资薪金，累计减除费用自1月起计算");
    cmd->callback([o, &context] { context.Status = Wage(*o, context.Io); });
}
