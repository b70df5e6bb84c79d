#pragma once

#include <cstdio>
#include <string>
#include <vector>

// levora-tax-cli as a function: the arguments (args[0] the program's name)
// and the three streams in, the exit status out; the tests run it in memory.
// Output that cannot be written is an error too (exit 2, a message on err).
int RunCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
