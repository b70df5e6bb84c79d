#pragma once

#include "ULawRules.h"
#include "UReconciliationInfo.h"

// The year's reconciliation of comprehensive income from 2019: the income
// amounts, taxable income after the year's basic deduction and the other
// deductions, the tax by the annual table, the balance against the tax
// withheld, and whether the person must file, all as the law of the year
// has them. Holds no state.
class TReconciliationManager
{
public:
    // Reads the given fields of figures and fills the computed ones.
    TReconciliationInfo Calculate(const TLawRules& rules, TReconciliationInfo figures) const;
    // The same for figures.Year, by the law in force at its end; a year before
    // comprehensive income is refused (NoReconciliation).
    TReconciliationInfo Calculate(TReconciliationInfo figures) const;
};
