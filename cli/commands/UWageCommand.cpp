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
};

int Wage2011(const TWageOptions& o, TCliIo& io)
{
    const auto entry = CheckSalaryEntry(o.Income, o.Golds, o.Flags.Foreign, ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry))
        return io.Refuse(o.Flags.Json, CliJson::Error(*f), f->Message);
    const auto& in = std::get<TSalaryEntry>(entry);
    const TTaxInfo r = TSalaryTaxManager().Calculate(o.Flags.Foreign, in.Income, in.Golds);
    const TSalaryDisplay shown = SalaryCalculateForm(r);
    if (o.Flags.Json)
        io.Json(CliJson::TaxInfo(r, shown));
    else
        CommandOutput::Print(io, ShownTexts(shown));
    return 0;
}

// A resident's year from January to the month paid (December without --paid),
// the same figures every month.
int ResidentYear(const TLawRules& rules, const TWageOptions& o, TCliIo& io)
{
    const auto paid = TMonth::Parse(o.Law.Paid);
    TCumulativeWithholdingManager::TEntry e;
    e.Year = paid ? paid->Year : rules.From.Year;
    e.Income = LawEntry::Read(o.Income, TLawField::Income, false);
    e.Golds = LawEntry::Read(o.Golds, TLawField::Golds, true);
    LawEntry::CheckGolds(e.Income, e.Golds);
    e.SpecialAdditional = LawEntry::Read(o.Special, TLawField::SpecialAdditional, true);
    e.Other = LawEntry::Read(o.Other, TLawField::Other, true);
    e.TaxFree = LawEntry::Read(o.TaxFree, TLawField::TaxFree, true);
    e.FullYearDeduction = o.FullYear;
    const TWithholdingYearInfo y = TCumulativeWithholdingManager().Year(e, paid ? paid->Month : 12);
    if (o.Flags.Json) {
        LawJson::Json months = LawJson::Json::array();
        for (const auto& r : y.Months)
            months.push_back(LawJson::Withholding(r));
        io.Json(LawJson::Json{{"Law", rules.Law},
                              {"Year", y.Year},
                              {"Months", std::move(months)},
                              {"TotalTax", LawJson::Money(y.TotalTax)}});
        return 0;
    }
    CommandOutput::Print(io, LawForms::ResidentYearLaw(rules, y.Year),
                         LawForms::ResidentYearLines(y));
    return 0;
}

int LawWage(const TLawRules& rules, const TWageOptions& o, TCliIo& io)
{
    if (rules.CumulativeForResidents() && !o.Flags.Foreign)
        return ResidentYear(rules, o, io);
    const TFen income = LawEntry::Read(o.Income, TLawField::Income, false);
    const TFen golds = LawEntry::Read(o.Golds, TLawField::Golds, true);
    LawEntry::CheckGolds(income, golds);
    const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, o.Flags.Foreign);
    if (o.Flags.Json)
        io.Json(LawJson::WithLaw(rules.Law, LawJson::MonthlyTax(r)));
    else
        CommandOutput::Print(io, LawForms::WageLaw(rules, o.Flags.Foreign),
                             LawForms::MonthlyTaxLines(r));
    return 0;
}

int Wage(const TWageOptions& o, TCliIo& io)
{
    const TLawRules* rules = Choose(o.Law, io);
    if (!rules)
        return 2;
    const auto residents = &TLawRules::CumulativeForResidents;
    const bool residentFigures =
        !o.Special.empty() || !o.Other.empty() || !o.TaxFree.empty() || o.FullYear;
    if (residentFigures && (!rules->CumulativeForResidents() || o.Flags.Foreign)) {
        io.Err << "--special-additional、--other、--tax-free和--full-year只用于" << Since(residents)
               << "居民个人的工资" << LawOption(residents) << "。\n";
        return 2;
    }
    // The 2011 schedule is the 80-bit engine's.
    if (rules->Wage == TWageMethod::Schedule2011)
        return CommandOutput::Refusing2011(o.Flags.Json, io, [&] { return Wage2011(o, io); });
    return CommandOutput::RefusingLaw(o.Flags.Json, io, [&] { return LawWage(*rules, o, io); });
}

} // namespace

void AddWageCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TWageOptions>();
    CLI::App* cmd = app.add_subcommand("wage", "one month's wage tax");
    AddFlags(cmd, o->Flags);
    AddAmount(cmd, "INCOME", o->Income);
    AddOptionalAmount(cmd, "GOLDS", o->Golds);
    AddLaw(cmd, o->Law);
    const auto residents = &TLawRules::CumulativeForResidents;
    const TLawRules& fullYear =
        LawRules::First([](const TLawRules& r) { return r.FullYearDeduction; });
    cmd->add_option("--special-additional", o->Special,
                    Year(residents) + " residents: the month's special additional deductions");
    cmd->add_option("--other", o->Other,
                    Year(residents) + " residents: the month's other deductions");
    cmd->add_option("--tax-free", o->TaxFree,
                    Year(residents) + " residents: the month's tax-free income");
    cmd->add_flag("--full-year", o->FullYear,
                  "from " + std::to_string(fullYear.From.Year) +
                      ": the whole previous year here with at most " +
                      std::to_string(fullYear.FullYearIncomeCapYuan) + ": " +
                      std::to_string(fullYear.BasicDeductionYuan) + " from January");
    cmd->callback([o, &context] { context.Status = Wage(*o, context.Io); });
}
