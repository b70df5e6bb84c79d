#pragma once

#include <stdexcept>

// An entry that a calculator of the later laws cannot take, with the message
// for the user: a month out of order, a rule that a year does not know.
class ELawRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
