#pragma once

// The wage page's two amounts once read and checked.
struct TSalaryEntry
{
    double Income;
    double Golds;
};
