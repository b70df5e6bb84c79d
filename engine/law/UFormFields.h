#pragma once

#include "UFen.h"

#include <string>
#include <string_view>
#include <vector>

// The texts of one row's result columns, in one buffer that is reused row
// after row, so that a payroll row allocates nothing.
class TFormFields
{
public:
    void Clear()
    {
        buffer.clear();
        ends.clear();
    }
    void Money(TFen amount, std::string_view unit = {})
    {
        amount.AppendTo(buffer);
        buffer.append(unit);
        ends.push_back(buffer.size());
    }
    void Text(std::string_view text)
    {
        buffer.append(text);
        ends.push_back(buffer.size());
    }
    void Number(long long n) { Text(std::to_string(n)); }
    void Rate(int percent)
    {
        buffer.append(std::to_string(percent)).append("%");
        ends.push_back(buffer.size());
    }
    void Blank() { ends.push_back(buffer.size()); }

    std::size_t Size() const { return ends.size(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(buffer).substr(start, ends[i] - start);
    }

private:
    std::string buffer;
    std::vector<std::size_t> ends;
};
