#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The two encodings of a payroll file: UTF-8, and GB18030 (a superset of GBK),
// in which Excel on a Chinese Windows saves CSV.
enum class TTextEncoding
{
    Utf8,
    Gb18030,
};

// Conversions through iconv, or on Windows, whose C runtime has none, through
// the Win32 code page 54936 (936, GBK, where Windows lacks it, as Wine does).
namespace TextEncoding {

// Where the first byte that does not begin a complete, valid UTF-8 sequence
// stands; text.size() when there is none.
std::size_t Utf8Prefix(std::string_view text);

// Whether before and then the rest of in, from where it stands, are valid
// UTF-8; in is put back where it was. Raises std::system_error when it cannot
// be read or moved.
bool RestIsUtf8(std::FILE* in, std::string_view before);

// false, with out unspecified, where the text is not valid in its encoding.
bool Gb18030ToUtf8(std::string_view text, std::string& out);
bool Utf8ToGb18030(std::string_view text, std::string& out);

bool IsAscii(std::string_view text);

} // namespace TextEncoding
