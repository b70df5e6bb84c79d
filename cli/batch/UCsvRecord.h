#pragma once

#include <string>
#include <vector>

// One record of a CSV file, numbered by the physical lines it spans.
struct TCsvRecord
{
    enum class TProblem
    {
        None,
        BrokenQuoting, // a quote that does not close, or text after a closing quote
        TooLong,       // longer than TCsvReader::MaxRecordBytes
        FieldCount,    // not the number of fields that TCsvReader::ExpectFields asked for
    };

    // Empty when the record is broken or too long; the fields read for FieldCount.
    std::vector<std::string> Fields;
    long long Line = 0;     // the line on which it starts
    long long LastLine = 0; // above Line where a quoted field holds line breaks
    TProblem Problem = TProblem::None;
};
