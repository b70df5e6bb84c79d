#pragma once

// The bonus page's three amounts once read.
struct TYearAwardEntry
{
    double YearAward;
    double Income;
    double Golds;
};
