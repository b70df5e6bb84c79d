#pragma once

#include "LawEngine.h"

#include <cstdio>
#include <stdexcept>
#include <string>

// A CSV file through the laws from October 2018, streamed row by row: the
// wages or bonuses of a staff under the 2018 transition or from 2019, or the
// months of residents' cumulative withholding. For withholding the rows of
// many employees may come in any order, each employee's months in order; one
// small running state per employee is all that is kept. Every row keeps its
// place in the output: the input columns unchanged, then the results, or empty
// results and the message in the error column.
class TLawBatch
{
public:
    enum class TKind
    {
        Wage,
        Bonus,
        Withhold,
    };

    enum class TOutput
    {
        Csv,
        Json, // one object a line
        Text, // one line a row in plain Chinese
    };

    struct TSummary
    {
        long long Rows = 0;
        long long Refused = 0;
        long long Employees = 0;
        TFen TotalTax;
        bool TotalOverflow = false;

        // 0 every row computed, 1 a row refused.
        int ExitStatus() const { return Refused > 0 ? 1 : 0; }
    };

    // The file as a whole cannot be used: no header, a column missing or twice,
    // or the input or output failing.
    class EBatchError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // rules: the law of the month paid, for wages and bonuses; withholding
    // takes each row's month.
    TLawBatch(TKind kind, const TLawRules& rules, TOutput output);

    TSummary Run(std::FILE* in, std::FILE* out) const;

    // "共12行，其中0行被拒绝；税额合计9480。"
    static std::string SummaryText(const TSummary& summary);

private:
    TKind kind;
    const TLawRules& rules;
    TOutput output;
};
