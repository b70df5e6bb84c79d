// anti-tax and anti-after-tax: the hidden reverse buttons of the 2011 wage
// page, from a tax amount or from an after-tax income to the pre-tax wage.

#include "Engine2011.h"
#include "UCommandOptions.h"
#include "UCommandOutput.h"
#include "UCommandTable.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

using namespace CommandOptions;

struct TReverseOptions
{
    TFlags Flags;
    std::string Amount, Golds;
    TLaw Law;
    bool FromTax = true;
};

// Both boxes are read strictly (a blank box is invalid too) and no range is
// checked, as the buttons do.
int Reverse(const TReverseOptions& o, TCliIo& io)
{
    const auto chosen = Choose2011(o.FromTax ? "anti-tax" : "anti-after-tax", o.Law, io);
    if (!chosen)
        return 2;
    const char* amountBox = o.FromTax ? "TxtTax" : "TxtIncomeAfterTax";
    double amount = 0, golds = 0;
    try {
        amount = Amount::ReadOrThrow(o.Amount);
    } catch (const EConvertError& e) {
        return io.Refuse(o.Flags.Json, CliJson::Error(nullptr, amountBox, nullptr, e.what()),
                         e.what());
    }
    try {
        golds = Amount::ReadOrThrow(o.Golds);
    } catch (const EConvertError& e) {
        return io.Refuse(o.Flags.Json, CliJson::Error(nullptr, "TxtGolds", nullptr, e.what()),
                         e.what());
    }
    const TSalaryTaxManager calc;
    const TTaxInfo r = o.FromTax ? calc.AntiTax(o.Flags.Foreign, amount, golds)
                                 : calc.AntiIncomeAfterTax(o.Flags.Foreign, amount, golds);
    const TSalaryDisplay shown = SalaryReverseForm(r);
    if (o.Flags.Json) {
        CliJson::Json j = LawAndPaid(*chosen);
        j.update(CliJson::TaxInfo(r, shown));
        io.Json(j);
    } else {
        CommandOutput::Print(io, LawForms::WageLaw(*chosen->Rules, o.Flags.Foreign),
                             ShownTexts(shown));
    }
    return 0;
}

void Add(CLI::App& app, TCommandContext& context, bool fromTax)
{
    auto o = std::make_shared<TReverseOptions>();
    o->FromTax = fromTax;
    CLI::App* cmd =
        fromTax ? app.add_subcommand("anti-tax", "由应纳税额反算税前工资（2011年的税法）")
                : app.add_subcommand("anti-after-tax", "由税后工资反算税前工资（2011年的税法）");
    AddFlags(cmd, o->Flags, false);
    AddAmount(cmd, fromTax ? "TAX" : "AFTER_TAX", o->Amount);
    AddAmount(cmd, "GOLDS", o->Golds);
    AddLaw(cmd, o->Law);
    cmd->callback([o, &context] {
        context.Status = CommandOutput::Refusing2011(o->Flags.Json, context.Io,
                                                     [&] { return Reverse(*o, context.Io); });
    });
}

} // namespace

void AddAntiTaxCommand(CLI::App& app, TCommandContext& context)
{
    Add(app, context, true);
}

void AddAntiAfterTaxCommand(CLI::App& app, TCommandContext& context)
{
    Add(app, context, false);
}
