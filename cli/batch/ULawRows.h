#pragma once

#include "LawEngine.h"
#include "UBatchKind.h"

#include <string>

// What the later laws' kinds of payroll share: the foreign column, refusals
// in the forms' words, and the exact total.
namespace LawRows {

// Whether a row is a non-resident's, by its resident column (blank: a
// resident). The 2011 foreign column is refused where filled.
bool NonResident(const TBatchRow& row, std::size_t foreign, std::size_t resident,
                 const TLawRules& rules);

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
    // The total alone, "2835"; empty where it overflowed.
    std::string Figure() const;

private:
    TFen sum;
    bool overflow = false;
};

} // namespace LawRows
