#pragma once

#include "UBatchKind.h"
#include "UTextEncoding.h"

#include <string>
#include <string_view>
#include <vector>

// Where each of a kind's input columns stands in a file: under its English
// name, under a Chinese heading (as in the tax office's import template, a
// leading "*" ignored), or spread over several headings that are added up,
// as the template gives the contributions. Each row's values are read as
// UTF-8 whatever the file's encoding.
class TColumnMap
{
public:
    // header: the file's first row as it stands in the file. Raises
    // TBatchDriver::EBatchError where the header cannot be used.
    TColumnMap(const std::vector<std::string>& header, const TBatchKind::TColumns& wanted,
               TTextEncoding encoding);

    // The row's value of each input column into values (a null view where the
    // header lacks it); the message of why the row cannot be read otherwise.
    // values stays valid until the next call.
    std::string Read(const std::vector<std::string>& fields, std::vector<std::string_view>& values);

private:
    enum class TWay
    {
        Whole,    // the heading gives the column
        Part,     // one of several headings added up
        Inverted, // a yes/no heading that says the opposite of the column
    };

    struct TSource
    {
        std::vector<int> Fields;           // where in the row; empty: not in the header
        std::vector<std::string> Headings; // as they stand in the header, for messages
        TWay Way = TWay::Whole;
    };

    void Add(std::size_t column, int field, std::string_view heading, TWay way);
    std::string Name(std::size_t column, std::size_t part) const;
    bool Decode(std::string_view text, std::string& out) const;

    const TBatchKind::TColumns& wanted;
    TTextEncoding encoding;
    std::vector<TSource> sources;
    std::vector<std::string> owned; // the values that are not a field as it stands
};
