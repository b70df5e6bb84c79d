#pragma once

// The input boxes that the calculate flows read, by the engine's own names: the
// pages and the command line each map them to what they show.
enum class TEntryBox
{
    YearAward,
    Income,
    Golds,
    IncomeAfterTax,
};

// A refused entry: the failure's number in its page's order of checks, the box
// concerned (whose message label shows it) and the message.
struct TEntryFailure
{
    int No;
    TEntryBox Box;
    const char* Message;
};
