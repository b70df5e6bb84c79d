// bonus: a one-time year-end bonus under the law of the month paid, with its
// dead zone; from 2019 also against adding it to the year's income.

#include "Engine2011.h"
#include "UCommandOptions.h"
#include "UCommandOutput.h"
#include "UCommandTable.h"
#include "ULawJson.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

namespace {

using namespace CommandOptions;

struct TBonusOptions
{
    TFlags Flags;
    std::string Bonus;
    std::optional<std::string> Income; // not read where the law does not need it
    std::string Golds;
    TLaw Law;
    std::string YearTaxable;
};

int Bonus2011(const TChosen& chosen, const TBonusOptions& o, TCliIo& io)
{
    const auto entry = ReadYearAwardEntry(o.Bonus, *o.Income, o.Golds, ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry))
        return io.Refuse(o.Flags.Json, CliJson::Error(*f), f->Message);
    const auto& in = std::get<TYearAwardEntry>(entry);
    const bool foreign = o.Flags.Foreign;
    const TYearAwardInfo r =
        TYearAwardManager().Calculate(foreign, in.YearAward, in.Income, in.Golds);
    const auto zone = TDeadZoneManager().Find(foreign, in.YearAward, in.Income, in.Golds);
    if (o.Flags.Json) {
        CliJson::Json j = LawAndPaid(chosen);
        j.update(CliJson::YearAwardInfo(r));
        j["DeadZone"] = CliJson::DeadZone(zone, r.IncomeAfterTax);
        io.Json(j);
        return 0;
    }
    CommandOutput::Print(io, LawForms::BonusLaw(*chosen.Rules), ShownTexts(YearAwardForm(r)));
    if (zone) {
        using Amount::Format;
        io.Out << "提示：年终奖高于" << Format(zone->From) << "元、低于" << Format(zone->To)
               << "元时多发反而少得。年终奖为" << Format(zone->From) << "元时税后收入为"
               << Format(zone->AfterTaxAtFrom) << "元，比现在多"
               << Format(TDeadZoneManager::Gain(*zone, r.IncomeAfterTax)) << "元。\n";
    }
    return 0;
}

int LawBonus(const TChosen& chosen, const TBonusOptions& o, TCliIo& io)
{
    const TLawRules& rules = *chosen.Rules;
    TLawBonusManager::TEntry e;
    e.YearAward = LawEntry::Read(o.Bonus, TLawField::YearAward, false);
    if (rules.BonusNeedsMonthWage()) {
        e.Income = LawEntry::Read(*o.Income, TLawField::MonthIncome, false);
        e.Golds = LawEntry::Read(o.Golds, TLawField::Golds, true);
    }
    e.Foreign = o.Flags.NonResident;
    if (!o.YearTaxable.empty())
        e.YearTaxable = LawEntry::ReadSigned(o.YearTaxable, TLawField::YearTaxable);
    const TLawBonusResult r = TLawBonusManager().Result(rules, e);
    if (!o.Flags.Json) {
        CommandOutput::Print(io, LawForms::BonusLaw(rules), LawForms::BonusResultLines(r));
        return 0;
    }
    using LawJson::Json;
    Json j = LawAndPaid(chosen);
    if (!rules.HasAnnualIncome()) {
        j.update(LawJson::Bonus(*r.Separate));
        j["DeadZone"] = LawJson::DeadZone(r.Separate->Zone, r.Separate->ZoneGain);
        io.Json(j);
        return 0;
    }
    j["SeparateAllowed"] = rules.SeparateBonus();
    j["Separate"] = r.Separate ? LawJson::Bonus(*r.Separate) : Json(nullptr);
    j["DeadZone"] =
        r.Separate ? LawJson::DeadZone(r.Separate->Zone, r.Separate->ZoneGain) : Json(nullptr);
    Json all = Json::array();
    for (const auto& z : r.Zones)
        all.push_back(LawJson::Zone(z));
    j["DeadZones"] = std::move(all);
    j["Choice"] = r.Choice ? LawJson::Choice(*r.Choice) : Json(nullptr);
    io.Json(j);
    return 0;
}

int Bonus(const TBonusOptions& o, TCliIo& io)
{
    const auto chosen = Choose(o.Law, io);
    if (!chosen)
        return 2;
    const TLawRules* rules = chosen->Rules;
    if (!CheckPerson(o.Flags, *rules, io))
        return 2;
    const auto annual = &TLawRules::HasAnnualIncome;
    if (!o.YearTaxable.empty() && !rules->HasAnnualIncome()) {
        io.Err << "--year-taxable只用于" << Since(annual) << "的年终奖" << LawOption(annual)
               << "。\n";
        return 2;
    }
    const bool schedule2011 = rules->Bonus == TBonusMethod::Schedule2011;
    if (!o.Income && (schedule2011 || rules->BonusNeedsMonthWage())) {
        io.Err << "缺少参数INCOME：" << rules->From.FirstDayText()
               << "起施行的税法计算年终奖要用发放当月的工资收入金额。\n";
        return 2;
    }
    if (schedule2011)
        return CommandOutput::Refusing2011(o.Flags.Json, io,
                                           [&] { return Bonus2011(*chosen, o, io); });
    return CommandOutput::RefusingLaw(o.Flags.Json, io, [&] { return LawBonus(*chosen, o, io); });
}

} // namespace

void AddBonusCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TBonusOptions>();
    CLI::App* cmd = app.add_subcommand("bonus", "全年一次性奖金（年终奖）的个人所得税");
    AddFlags(cmd, o->Flags);
    AddAmount(cmd, "BONUS", o->Bonus);
    cmd->add_option("INCOME", o->Income,
                    "发放当月的工资收入（" + Year(&TLawRules::HasAnnualIncome) +
                        "年起发放的年终奖不用）");
    AddOptionalAmount(cmd, "GOLDS", o->Golds);
    AddLaw(cmd, o->Law);
    cmd->add_option("--year-taxable", o->YearTaxable,
                    Year(&TLawRules::HasAnnualIncome) +
                        "年起：本年其他综合所得应纳税所得额（不含年终奖，可为负数）");
    cmd->callback([o, &context] { context.Status = Bonus(*o, context.Io); });
}
