#pragma once

#include "UReconciliationInfo.h"

// The year's reconciliation of comprehensive income from 2019: the income
// amounts, taxable income after the basic deduction of 60000 and the other
// deductions, the tax by the annual table, the balance against the tax
// withheld, and whether the person must file. Holds no state.
class TReconciliationManager
{
public:
    static constexpr std::int64_t BasicDeductionYuan = 60000;
    // No filing where tax is due but the year's income is at most this,
    static constexpr std::int64_t ExemptIncomeYuan = 120000;
    // or where at most this is due.
    static constexpr std::int64_t ExemptBalanceYuan = 400;

    // Reads the given fields of figures and fills the computed ones.
    TReconciliationInfo Calculate(TReconciliationInfo figures) const;
};
