#pragma once

// The subcommands of levora-tax-cli, each in a file of its own with its
// options struct and callback, as CLI11's examples have them. Each Add
// function registers its subcommand; its callback computes, writes to the
// context's streams and sets the exit status: 0 computed, 1 an entry refused
// or a result out of range (for a payroll: a row refused), 2 wrong usage or a
// file that cannot be used.

#include "UCliIo.h"

#include <span>

namespace CLI {
class App;
}

struct TCommandContext
{
    TCliIo& Io;
    int Status = 2;
};

using TAddCommand = void (*)(CLI::App& app, TCommandContext& context);

void AddWageCommand(CLI::App& app, TCommandContext& context);
void AddBonusCommand(CLI::App& app, TCommandContext& context);
void AddAntiBonusCommand(CLI::App& app, TCommandContext& context);
void AddAntiTaxCommand(CLI::App& app, TCommandContext& context);
void AddAntiAfterTaxCommand(CLI::App& app, TCommandContext& context);
void AddBatchCommand(CLI::App& app, TCommandContext& context);
void AddWithholdCommand(CLI::App& app, TCommandContext& context);
void AddReconcileCommand(CLI::App& app, TCommandContext& context);

// In the order the help lists them.
std::span<const TAddCommand> CommandTable();
