#pragma once

// Runs levora-tax-cli (LEVORA_CLI) through the shell and keeps its exit
// status, standard output and standard error.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct Result
{
    int status;
    std::string out, err;
};

inline std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// One file per test, as ctest runs the tests of every program in parallel.
inline std::string TestFile(const std::string& what)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "levora-" + test->test_suite_name() + "-" + what + "-" +
           test->name();
}

// stdin: written to a file and redirected, when given.
inline Result Cli(const std::vector<std::string>& args, const std::string* stdinText = nullptr)
{
    const std::string errFile = TestFile("stderr");
    std::string cmd = LEVORA_CLI;
    for (const auto& a : args) {
        cmd += ' ';
        cmd += Quote(a);
    }
    cmd += " 2>" + errFile;
    if (stdinText) {
        const std::string inFile = TestFile("stdin");
        std::ofstream(inFile, std::ios::binary) << *stdinText;
        cmd += " <" + inFile;
    }
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream ss;
    ss << err.rdbuf();
    r.err = ss.str();
    return r;
}
