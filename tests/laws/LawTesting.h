#pragma once

#include "UFen.h"
#include "ULawRefusal.h"

#include <optional>
#include <ostream>

// Figures written as the user types them; the tests only give valid ones.
inline TFen Yuan(const char* text)
{
    return *TFen::Parse(text);
}

// The code that a call is refused with, or none where it is accepted; other
// exceptions pass, so that a wrong kind of failure is not taken for a refusal.
template <typename TCall> std::optional<TRefusalCode> RefusalOf(TCall&& call)
{
    try {
        call();
    } catch (const ELawRefused& e) {
        return e.Refusal().Code;
    }
    return std::nullopt;
}

// Failure messages name the code by its number instead of its bytes.
inline void PrintTo(TRefusalCode code, std::ostream* os)
{
    *os << "refusal " << static_cast<int>(code);
}
