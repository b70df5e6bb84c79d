// levora-tax-cli: the tax engines on the command line. The commands live in
// the cli library (UCli, commands/), so that the tests run them in memory;
// here the process's arguments and streams are handed to them.

#include "UCli.h"
#include "UConsole.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    TConsole console(argc, argv);
    const std::vector<std::string> args(console.Argv(), console.Argv() + console.Argc());
    return RunCli(args, stdin, stdout, stderr);
}
