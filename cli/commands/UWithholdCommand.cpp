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
    std::string File = "-", Encoding;
};

} // namespace

void AddWithholdCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TWithholdOptions>();
    CLI::App* cmd = app.add_subcommand(
        "withhold", CommandOptions::Year(&TLawRules::CumulativeForResidents) +
                        "年起居民个人的累计预扣法，CSV每行一个月（employee、month YYYY-MM、"
                        "income；golds、special_additional、other、tax_free、months_employed、"
                        "full_year、first_job）");
    cmd->add_flag("--json", o->Json, "每行输出一个JSON对象，含每个数额");
    cmd->add_option("FILE", o->File, "CSV文件或Excel工作簿（.xlsx）；-或不填为标准输入");
    CommandOptions::AddEncoding(cmd, o->Encoding);
    cmd->callback([o, &context] {
        TWithholdRows kind;
        context.Status =
            RunBatchFile(TBatchDriver(kind, o->Json ? TBatchOutput::Json : TBatchOutput::Text,
                                      CommandOptions::Encoding(o->Encoding)),
                         o->File, context.Io);
    });
}
