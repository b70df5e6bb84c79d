#pragma once

#include "Engine2011.h"
#include "UBatchKind.h"

#include <array>
#include <string>
#include <string_view>

// What the 2011 kinds of payroll share: their columns, the foreign column, the
// texts of rate and quick deduction, and the year's total in the extended format.
namespace Rows2011 {

enum TColumn
{
    Income,
    Golds,
    Foreign,
    Bonus,
};

// The foreign column: blank is a resident. Raises ERowRefused for another value.
bool ReadForeign(const TBatchRow& row);

// One of eight values each, so they are written once.
std::string_view RateText(double rate);
std::string_view DeductText(double rate);

// Rows refused by the page's rules, as the page words them.
[[noreturn]] void Refuse(const TEntryFailure& f);
// A result beyond a Double.
[[noreturn]] void Refuse(const EAmountOverflow& e);

// The taxes of the computed rows added up one after the other, as the pages add.
class TTotal
{
public:
    void Add(double tax) { sum = sum + tax; }
    bool Overflow() const;
    std::string Text() const;
    // The total alone, "2835"; empty where it overflowed.
    std::string Figure() const;

private:
    Extended sum{0};
};

} // namespace Rows2011
