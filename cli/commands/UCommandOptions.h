#pragma once

// What several subcommands share: the amounts they take, the options that
// choose the law, and the texts that say where a later law's option applies.

#include "LawEngine.h"
#include "UCliIo.h"

#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace CommandOptions {

// The common flags of a single calculation.
struct TFlags
{
    bool Foreign = false;
    bool Json = false;
};
void AddFlags(CLI::App* cmd, TFlags& flags);

// A required amount (INCOME, GOLDS, …) or an optional one, blank or missing 0.
void AddAmount(CLI::App* cmd, const char* name, std::string& target);
void AddOptionalAmount(CLI::App* cmd, const char* name, std::string& target);

struct TLaw
{
    std::string Law;  // the law's name, as it took effect
    std::string Paid; // YYYY-MM
};
void AddLaw(CLI::App* cmd, TLaw& law);
// The period the options choose, or nullptr after telling why not (exit 2).
const TLawRules* Choose(const TLaw& law, TCliIo& io);

// "2019年起" and "（--law 2019）": where the first period with a rule starts.
template <typename TPredicate> std::string Since(TPredicate has)
{
    return std::to_string(LawRules::First(has).From.Year) + "年起";
}
template <typename TPredicate> std::string LawOption(TPredicate has)
{
    return "（--law " + std::string(LawRules::First(has).Law) + "）";
}
// "2019": the year, for the help texts.
template <typename TPredicate> std::string Year(TPredicate has)
{
    return std::to_string(LawRules::First(has).From.Year);
}

} // namespace CommandOptions
