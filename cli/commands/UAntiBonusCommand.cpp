// anti-bonus: the year-end bonus that leaves an after-tax bonus, under the
// 2011 schedule, every one where a dead zone makes it ambiguous.

#include "Engine2011.h"
#include "UCommandOptions.h"
#include "UCommandOutput.h"
#include "UCommandTable.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

using namespace CommandOptions;

struct TAntiBonusOptions
{
    TFlags Flags;
    std::string AfterTax, Income, Golds;
    TLaw Law;
};

int AntiBonus(const TAntiBonusOptions& o, TCliIo& io)
{
    const auto chosen = Choose2011("anti-bonus", o.Law, io);
    if (!chosen)
        return 2;
    const bool json = o.Flags.Json;
    const auto entry = ReadAntiYearAwardEntry(o.AfterTax, o.Income, o.Golds, ".");
    if (const auto* f = std::get_if<TEntryFailure>(&entry))
        return io.Refuse(json, CliJson::Error(*f), f->Message);
    const auto& in = std::get<TAntiYearAwardEntry>(entry);
    const auto found =
        TAntiYearAwardManager().Calculate(o.Flags.Foreign, in.IncomeAfterTax, in.Income, in.Golds);
    if (found.empty())
        return io.Refuse(json, "找不到得到这一税后收入的年终奖金额。");
    if (json) {
        CliJson::Json bonuses = CliJson::Json::array();
        for (const auto& r : found)
            bonuses.push_back(CliJson::YearAwardInfo(r));
        CliJson::Json j = LawAndPaid(*chosen);
        j.update(CliJson::Json{{"IncomeAfterTax", in.IncomeAfterTax},
                               {"Unique", found.size() == 1},
                               {"YearAwards", std::move(bonuses)}});
        io.Json(j);
        return 0;
    }
    io.Out << "适用税法：" << LawForms::BonusLaw(*chosen->Rules) << '\n';
    if (found.size() > 1)
        io.Out << "注意：有" << found.size() << "个年终奖金额得到税后收入"
               << Amount::Format(in.IncomeAfterTax) << "元，结果不唯一（多发少得的区间），"
               << "以下从小到大列出。\n\n";
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0)
            io.Out << '\n';
        CommandOutput::Print(io, ShownTexts(YearAwardForm(found[i])));
    }
    return 0;
}

} // namespace

void AddAntiBonusCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TAntiBonusOptions>();
    CLI::App* cmd =
        app.add_subcommand("anti-bonus", "由年终奖税后金额反算税前年终奖（2011年的税法）");
    AddFlags(cmd, o->Flags, false);
    AddAmount(cmd, "AFTER_TAX", o->AfterTax);
    AddAmount(cmd, "INCOME", o->Income);
    AddOptionalAmount(cmd, "GOLDS", o->Golds);
    AddLaw(cmd, o->Law);
    cmd->callback([o, &context] {
        context.Status = CommandOutput::Refusing2011(o->Flags.Json, context.Io,
                                                     [&] { return AntiBonus(*o, context.Io); });
    });
}
