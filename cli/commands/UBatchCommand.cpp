// batch: every row of a payroll CSV file through one kind of calculation,
// under the law of the month paid.

#include "UBatchFile.h"
#include "UBatchKinds.h"
#include "UCommandOptions.h"
#include "UCommandTable.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

using namespace CommandOptions;

struct TBatchOptions
{
    bool Json = false;
    std::string Kind, File = "-", Encoding, Sheet, Output;
    TLaw Law;
};

int Batch(const TBatchOptions& o, TCliIo& io)
{
    const auto chosen = Choose(o.Law, io);
    if (!chosen)
        return 2;
    const TLawRules* rules = chosen->Rules;
    if (o.Kind == "withhold") {
        const auto residents = &TLawRules::CumulativeForResidents;
        if (!rules->CumulativeForResidents() && (!o.Law.Law.empty() || !o.Law.Paid.empty())) {
            io.Err << "累计预扣法自" << Since(residents) << "施行" << LawOption(residents)
                   << "。\n";
            return 2;
        }
        // Each row's own month chooses its law; another month would only contradict it.
        if (!o.Law.Paid.empty()) {
            io.Err << "batch withhold按每一行的月份（month一栏）计算，不用--paid。\n";
            return 2;
        }
    }
    const auto kind = MakeBatchKind(o.Kind, *rules);
    return RunBatchFile(
        TBatchDriver(*kind, o.Json ? TBatchOutput::Json : TBatchOutput::Csv, Encoding(o.Encoding)),
        o.File, io, o.Sheet, o.Output);
}

} // namespace

void AddBatchCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TBatchOptions>();
    CLI::App* cmd = app.add_subcommand("batch", "CSV文件或Excel工作簿的每一行（表头：wage用income、"
                                                "golds、foreign或resident；bonus另有bonus；"
                                                "withhold见withhold）");
    cmd->add_flag("--json", o->Json, "每行输出一个JSON对象，含精确数值");
    cmd->add_option("KIND", o->Kind, "wage、bonus或withhold")
        ->required()
        ->check(CLI::IsMember({"wage", "bonus", "withhold"}));
    cmd->add_option("FILE", o->File, "CSV文件或Excel工作簿（.xlsx）；-或不填为标准输入");
    cmd->add_option("--sheet", o->Sheet, "工作簿中工作表的名称；默认为第一个工作表");
    cmd->add_option("-o,--output", o->Output,
                    "结果写入这个文件（计算结束后才出现）：以.xlsx结尾的写成Excel工作簿，"
                    "否则为CSV；默认为标准输出");
    AddLaw(cmd, o->Law);
    AddEncoding(cmd, o->Encoding);
    cmd->callback([o, &context] { context.Status = Batch(*o, context.Io); });
}
