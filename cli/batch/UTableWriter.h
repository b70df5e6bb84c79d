#pragma once

#include <stdexcept>
#include <string_view>

// Where a payroll's table of rows goes: CSV text, or a workbook's sheet, which
// keeps figures as numbers and so is told what each cell holds.
class TTableWriter
{
public:
    enum class TCell
    {
        Text,   // a heading or a message: always text
        Input,  // a column of the input, as it was: a number where it reads as one
        Result, // a result column: "2835", "15000元", "20%", or a text
    };

    // The table cannot hold what was given to it (a workbook's size limits).
    class ECannotHold : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~TTableWriter() = default;

    virtual void Cell(std::string_view text, TCell kind) = 0;
    virtual void EndRow() = 0;
};
