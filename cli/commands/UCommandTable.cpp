#include "UCommandTable.h"

#include <array>

std::span<const TAddCommand> CommandTable()
{
    static constexpr std::array<TAddCommand, 8> Table = {
        AddWageCommand,         AddBonusCommand, AddAntiBonusCommand, AddAntiTaxCommand,
        AddAntiAfterTaxCommand, AddBatchCommand, AddWithholdCommand,  AddReconcileCommand,
    };
    return Table;
}
