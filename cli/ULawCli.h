#pragma once

#include "LawEngine.h"
#include "UCommands.h"

#include <array>
#include <optional>
#include <string>

namespace CLI {
class App;
}

// The laws from October 2018 on the command line: --law and --paid on wage,
// bonus and batch (with the figures that only the 2019 law knows), and the
// commands withhold and reconcile. Without --law or --paid, or with a month
// under the 2011 schedule, nothing here runs and the 2011 commands go on as
// before.
class TLawCli
{
public:
    explicit TLawCli(Commands::TOptions& options) : o(options) {}

    // batchKind and batchFile: where the batch command keeps its arguments.
    void Register(CLI::App& app, CLI::App* wage, CLI::App* bonus, CLI::App* batch,
                  const std::string* batchKind, const std::string* batchFile);

    // The exit status of a command that runs here; nothing for the 2011 commands.
    std::optional<int> Run();

private:
    int Wage(const TLawRules& rules);
    int ResidentYear(const TLawRules& rules);
    int Bonus(const TLawRules& rules);
    int Reconcile();
    int Batch(const TLawRules& rules);
    int Withhold(bool csv, const std::string& file);

    Commands::TOptions& o;
    CLI::App *wageCmd = nullptr, *bonusCmd = nullptr, *batchCmd = nullptr;
    CLI::App *withholdCmd = nullptr, *reconcileCmd = nullptr;
    const std::string *batchKind = nullptr, *batchFile = nullptr;

    std::string law, paid;
    std::string special, other, taxFree, yearTaxable;
    bool fullYear = false;
    std::string withholdFile = "-";
    std::string reconcileInput;
    // wages, labour, author, royalties, golds, special_additional, other, donations, withheld
    std::array<std::string, 9> figures;
    std::array<bool, 9> given{};
};
