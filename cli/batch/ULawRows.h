#pragma once

#include "LawEngine.h"
#include "UBatchKind.h"

#include <string>

// What the later laws' kinds of payroll share: the foreign column, refusals
// in the forms' words, and the exact total.
namespace LawRows {

// The foreign (non-resident) column: blank is a resident.
bool Foreign(const TBatchRow& row, std::size_t column);

// Runs compute, turning the engine's refusals into the row's.
template <typename TCompute> void Refusing(TCompute&& compute)
{
    try {
        compute();
    } catch (const ELawRefused& e) {
        const std::string message = LawForms::RefusalText(e.Refusal());
        throw ERowRefused(message, CliJson::Error(nullptr, nullptr, nullptr, message));
    }
}

// The taxes of the computed rows, exactly.
class TTotal
{
public:
    void Add(TFen tax);
    bool Overflow() const { return overflow; }
    std::string Text() const;

private:
    TFen sum;
    bool overflow = false;
};

} // namespace LawRows
