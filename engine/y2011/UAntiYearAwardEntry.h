#pragma once

// The after-tax bonus, the month's wage and contributions once read.
struct TAntiYearAwardEntry
{
    double IncomeAfterTax;
    double Income;
    double Golds;
};
