#pragma once

#include <map>
#include <string>
#include <string_view>

// Reads the reconciliation's figures from one flat JSON object: every value a
// number or a string, each kept as the text it was written in, so that no
// binary floating point touches an amount. A key given twice, a nested value,
// null, true or false, or text that is no JSON is refused with a message.
class TFigureReader
{
public:
    // The figures by key; false with the message in error when refused.
    static bool Read(std::string_view text, std::map<std::string, std::string>& values,
                     std::string& error);
};
