#pragma once

#include <string_view>

// Small text rules shared by the amount entry, the command line's CSV headers
// and the desktop actions.
namespace Text {

// Without the characters with codes up to 32 at either end.
std::string_view Trim(std::string_view text);

// Equal but for the case of ASCII letters; lowerCase holds none in upper case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase);

// A CSV header name or keyword: equal but for blanks around it and the case of
// ASCII letters.
bool SameKey(std::string_view text, std::string_view lowerCaseKey);

} // namespace Text
