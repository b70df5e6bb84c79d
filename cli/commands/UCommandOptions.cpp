#include "UCommandOptions.h"

#include <CLI/CLI.hpp>

namespace CommandOptions {

namespace {

// What an amount on the command line stands for, by its name in the usage line.
std::string AmountHelp(std::string_view command, std::string_view name)
{
    if (name == "INCOME")
        return "the month's pre-tax wage";
    if (name == "GOLDS")
        return "social insurance and housing fund contributions";
    if (name == "BONUS")
        return "the one-time year-end bonus before tax";
    if (name == "TAX")
        return "the month's wage tax";
    if (name == "AFTER_TAX")
        return command == "anti-bonus" ? "the year-end bonus left after its tax"
                                       : "the month's wage left after tax";
    return {};
}

} // namespace

void AddFlags(CLI::App* cmd, TFlags& flags)
{
    cmd->add_flag("--foreign", flags.Foreign, "foreign national (start point 4800), else resident");
    cmd->add_flag("--json", flags.Json, "one JSON object with the exact figures");
}

void AddAmount(CLI::App* cmd, const char* name, std::string& target)
{
    cmd->add_option(name, target, AmountHelp(cmd->get_name(), name))->required();
}

void AddOptionalAmount(CLI::App* cmd, const char* name, std::string& target)
{
    cmd->add_option(name, target, AmountHelp(cmd->get_name(), name) + "; missing or blank is 0");
}

void AddLaw(CLI::App* cmd, TLaw& law)
{
    cmd->add_option("--law", law.Law,
                    "the law by the date it took effect (default " + LawRules::LawNames().front() +
                        ")")
        ->check(CLI::IsMember(LawRules::LawNames()));
    cmd->add_option("--paid", law.Paid, "YYYY-MM: the law in force when the money was paid");
}

const TLawRules* Choose(const TLaw& law, TCliIo& io)
{
    try {
        return &LawRules::Choose(law.Law, law.Paid);
    } catch (const ELawRefused& e) {
        io.Err << LawForms::RefusalText(e.Refusal()) << '\n';
        return nullptr;
    }
}

} // namespace CommandOptions
