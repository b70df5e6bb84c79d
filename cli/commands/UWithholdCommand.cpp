// withhold: residents' cumulative withholding over a payroll, one line of
// plain Chinese a row.

#include "UBatchFile.h"
#include "UCommandOptions.h"
#include "UCommandTable.h"
#include "UWithholdRows.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

struct TWithholdOptions
{
    bool Json = false;
    std::string File = "-";
};

} // namespace

void AddWithholdCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TWithholdOptions>();
    CLI::App* cmd = app.add_subcommand(
        "withhold", "residents' cumulative withholding from " +
                        CommandOptions::Year(&TLawRules::CumulativeForResidents) +
                        ", one CSV row a month "
                        "(employee, month YYYY-MM, income; golds, special_additional, other, "
                        "tax_free, months_employed, full_year)");
    cmd->add_flag("--json", o->Json, "one JSON object a row with every figure");
    cmd->add_option("FILE", o->File, "the CSV file; - or none for standard input");
    cmd->callback([o, &context] {
        TWithholdRows kind;
        context.Status =
            RunBatchFile(TBatchDriver(kind, o->Json ? TBatchOutput::Json : TBatchOutput::Text),
                         o->File, context.Io);
    });
}
