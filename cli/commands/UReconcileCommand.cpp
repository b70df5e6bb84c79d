// reconcile: the year's reconciliation of comprehensive income (from 2019),
// its figures as options or as one JSON object.

#include "LawEngine.h"
#include "UCommandOptions.h"
#include "UCommandOutput.h"
#include "UCommandTable.h"
#include "UConsole.h"
#include "UFigureReader.h"
#include "ULawJson.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The most that --input reads; a figure file is a few hundred bytes.
constexpr std::size_t MaxInputBytes = std::size_t{1} << 20;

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

struct TReconcileOptions
{
    bool Json = false;
    int Year = 0; // 0: last year
    std::optional<std::string> Input;
    std::array<std::optional<std::string>, Figures.size()> Given;
};

// The whole input, at most MaxInputBytes; false after telling why not.
bool ReadInput(const std::string& name, TCliIo& io, std::string& text)
{
    std::FILE* f = name == "-" ? io.In : TConsole::OpenForReading(name);
    if (!f) {
        io.Err << "无法打开文件：" << name << '\n';
        return false;
    }
    char buf[4096];
    bool ok = true;
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
        text.append(buf, n);
        if (text.size() > MaxInputBytes) {
            io.Err << "JSON输入超过" << MaxInputBytes << "字节，不予读取。\n";
            ok = false;
            break;
        }
    }
    if (ok && std::ferror(f)) {
        io.Err << "无法读取输入：" << std::strerror(errno) << '\n';
        ok = false;
    }
    if (f != io.In)
        std::fclose(f);
    return ok;
}

int Reconcile(const TReconcileOptions& o, TCliIo& io)
{
    const TMonth today = CommandOptions::Today();
    const int year = o.Year != 0 ? o.Year : today.Year - 1;
    const TLawRules& first = LawRules::First(&TLawRules::HasAnnualIncome);
    if (year < first.From.Year || year > today.Year) {
        io.Err << "--year " << year << "：年度汇算自" << first.From.Year << "年度起办理，可选"
               << first.From.Year << "至" << today.Year << "年度。\n";
        return 2;
    }
    std::map<std::string, std::string> values;
    if (o.Input) {
        if (o.Input->empty()) {
            io.Err << "--input要给出文件名，或用-表示标准输入。\n";
            return 2;
        }
        std::string text, error;
        if (!ReadInput(*o.Input, io, text))
            return 2;
        if (!TFigureReader::Read(text, values, error)) {
            io.Err << error << '\n';
            return 2;
        }
        for (const auto& [key, value] : values) {
            bool known = false;
            for (const auto& f : Figures)
                known = known || key == f.Key;
            if (!known) {
                io.Err << "JSON输入中有未知的字段“" << key << "”。\n";
                return 2;
            }
        }
    }
    TReconciliationInfo in;
    in.Year = year;
    bool any = false;
    for (std::size_t i = 0; i < Figures.size(); ++i) {
        const std::string* text = nullptr;
        if (o.Given[i])
            text = &*o.Given[i];
        else if (const auto it = values.find(Figures[i].Key); it != values.end())
            text = &it->second;
        if (text)
            in.*Figures[i].Field = LawEntry::Read(*text, Figures[i].Name, true);
        any = any || text;
    }
    // All zero would look like a result.
    if (!any) {
        io.Err << "reconcile要有这一年的数额：如--wages和--withheld，或--input给出的JSON对象。\n";
        return 2;
    }
    const TReconciliationInfo r = TReconciliationManager().Calculate(in);
    const TLawRules& rules = *LawRules::InForce({year, 12});
    if (o.Json) {
        LawJson::Json j = CommandOptions::LawAndPaid({&rules, std::nullopt});
        j.update(LawJson::Reconciliation(r));
        io.Json(j);
    } else {
        CommandOutput::Print(io, LawForms::ReconciliationLaw(rules, year),
                             LawForms::ReconciliationLines(r));
    }
    return 0;
}

} // namespace

void AddReconcileCommand(CLI::App& app, TCommandContext& context)
{
    auto o = std::make_shared<TReconcileOptions>();
    CLI::App* cmd = app.add_subcommand(
        "reconcile",
        "综合所得年度汇算（" + CommandOptions::Year(&TLawRules::HasAnnualIncome) + "年度起）");
    cmd->add_flag("--json", o->Json, "输出一个JSON对象，含每个数额");
    cmd->add_option("--year", o->Year, "汇算的年度；默认为上一年");
    cmd->add_option("--input", o->Input,
                    "从JSON对象读取各数额（键名同选项，以_代替-）；-表示标准输入");
    for (std::size_t i = 0; i < Figures.size(); ++i)
        cmd->add_option(Figures[i].Option, o->Given[i],
                        std::string(LawForms::FieldName(Figures[i].Name)));
    cmd->callback([o, &context] {
        context.Status = CommandOutput::RefusingLaw(o->Json, context.Io,
                                                    [&] { return Reconcile(*o, context.Io); });
    });
}
