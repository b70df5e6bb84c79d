#pragma once

// How the single calculations print: the 2011 pages' captions beside each
// shown figure, the later laws' "适用税法" line and breakdown, and refusals
// (on standard error, or as {"error": …} with --json).

#include "Engine2011.h"
#include "LawEngine.h"
#include "UCliIo.h"

#include <string_view>
#include <vector>

namespace CommandOutput {

void Print(TCliIo& io, const TShownTexts& texts);
// The law's line, then the 2011 page's captions and texts.
void Print(TCliIo& io, std::string_view law, const TShownTexts& texts);
void Print(TCliIo& io, std::string_view law, const std::vector<LawForms::TLine>& lines);

// Runs compute (which returns the exit status), refusing a result beyond a Double.
template <typename TCompute> int Refusing2011(bool json, TCliIo& io, TCompute&& compute)
{
    try {
        return compute();
    } catch (const EAmountOverflow& e) {
        return io.Refuse(json, e.what());
    }
}

// Runs compute, refusing what the later laws' engine refuses, in its words.
template <typename TCompute> int RefusingLaw(bool json, TCliIo& io, TCompute&& compute)
{
    try {
        return compute();
    } catch (const ELawRefused& e) {
        return io.Refuse(json, LawForms::RefusalText(e.Refusal()));
    }
}

} // namespace CommandOutput
