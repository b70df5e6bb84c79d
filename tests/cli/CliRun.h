#pragma once

// Runs levora-tax-cli in memory, as the program's main would with these
// arguments, and keeps its exit status, standard output and standard error.

#include "UCli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct Result
{
    int status;
    std::string out, err;
};

// One file per test, as ctest runs the tests of every program in parallel.
inline std::string TestFile(const std::string& what)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "levora-" + test->test_suite_name() + "-" + what + "-" +
           test->name();
}

// stdin: the text standard input holds; none is an empty input.
inline Result Cli(const std::vector<std::string>& args, const std::string* stdinText = nullptr)
{
    // The later laws' defaults take this as the month it is now.
    setenv("LEVORA_TODAY", "2026-12", 1);
    std::vector<std::string> argv{"levora-tax-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    char *outText = nullptr, *errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    std::string input = stdinText ? *stdinText : std::string();
    // An empty buffer is no stream to fmemopen.
    std::FILE* in =
        input.empty() ? std::fopen("/dev/null", "rb") : fmemopen(input.data(), input.size(), "rb");
    Result r;
    r.status = RunCli(argv, in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    r.out.assign(outText, outSize);
    r.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return r;
}
