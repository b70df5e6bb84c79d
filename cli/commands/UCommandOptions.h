#pragma once

// What several subcommands share: the amounts they take, the options that
// choose the law and the person, and the texts that say where a later law's
// option applies.

#include "LawEngine.h"
#include "UCliIo.h"
#include "UTextEncoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace CommandOptions {

// The month it is now: LEVORA_TODAY (YYYY-MM) where set, as the tests set it,
// else the system's clock.
TMonth Today();

// The person and the output of a single calculation.
struct TFlags
{
    bool Foreign = false;     // 2011: a foreign national
    bool NonResident = false; // from 2019: a non-resident
    bool Json = false;
};
// resident: whether the command takes --non-resident.
void AddFlags(CLI::App* cmd, TFlags& flags, bool resident = true);
// Whether the flags fit the law; tells why not (exit 2).
bool CheckPerson(const TFlags& flags, const TLawRules& rules, TCliIo& io);

// A required amount (INCOME, GOLDS, …) or an optional one, blank or missing 0.
void AddAmount(CLI::App* cmd, const char* name, std::string& target);
void AddOptionalAmount(CLI::App* cmd, const char* name, std::string& target);

struct TLaw
{
    std::string Law;  // the law's name, as it took effect
    std::string Paid; // YYYY-MM
};
void AddLaw(CLI::App* cmd, TLaw& law);

// --encoding of a payroll file: utf-8 or gb18030; without it the bytes tell.
void AddEncoding(CLI::App* cmd, std::string& encoding);
std::optional<TTextEncoding> Encoding(const std::string& encoding);

// The law chosen, and the month paid: as given, or this month where neither
// is given or the law named is still in force.
struct TChosen
{
    const TLawRules* Rules = nullptr;
    std::optional<TMonth> Paid;
};
// Nothing after telling why not (exit 2).
std::optional<TChosen> Choose(const TLaw& law, TCliIo& io);
// For the commands of the 2011 pages alone: the 2011 law unless another is
// named; nothing after telling that a later law has no such calculation.
std::optional<TChosen> Choose2011(const std::string& command, const TLaw& law, TCliIo& io);
// {"Law": …, "Paid": … or null}, which every JSON object starts with.
CliJson::Json LawAndPaid(const TChosen& chosen);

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
