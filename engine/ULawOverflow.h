#pragma once

#include <stdexcept>

// An exact amount in fen that no longer fits into 64 bits. Raised instead of
// wrapping around, so that a wrong figure is never shown.
class ELawOverflow : public std::overflow_error
{
public:
    ELawOverflow() : std::overflow_error("金额超出了可以精确计算的范围（约±92万亿元），无法计算。")
    {
    }
};
