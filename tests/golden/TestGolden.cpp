// Every *.case file under tests/golden runs levora-tax-cli once and compares
// its standard output, standard error and exit status byte for byte. The
// format is in tests/golden/README.md. With LEVORA_GOLDEN_UPDATE=1 each file
// is rewritten with what the program prints now, for review in git diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string_view Program = "levora-tax-cli";
const std::string_view NoNewline = ", no newline at end";

struct TCase
{
    std::string Head; // the comment lines and the command line, as written
    std::string Command;
    std::optional<std::string> Stdin;
    // Absent in a new case, which only make golden fills in.
    std::optional<std::string> Stdout, Stderr;
    std::optional<int> Exit;
};

struct TRun
{
    std::string Stdout, Stderr;
    int Exit = -1;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text, each with its "\n" where it has one.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto n = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return lines;
}

// "--- NAME" or "--- NAME, no newline at end" (as a whole line with its "\n"):
// whether the line is that marker, and which form.
std::optional<bool> Marker(std::string_view line, std::string_view name)
{
    const std::string plain = "--- " + std::string(name);
    if (line == plain + "\n")
        return false;
    if (line == plain + std::string(NoNewline) + "\n")
        return true;
    return std::nullopt;
}

// Throws std::runtime_error with the reason the file cannot be read.
TCase Parse(const std::string& text)
{
    TCase c;
    const auto lines = Lines(text);
    std::size_t i = 0;
    while (i < lines.size() && lines[i].starts_with("#"))
        c.Head += lines[i++];
    if (i == lines.size() || !lines[i].starts_with("$ ") || !lines[i].ends_with("\n"))
        throw std::runtime_error("expected comment lines, then one line \"$ COMMAND\"");
    c.Head += lines[i];
    c.Command = std::string(lines[i].substr(2, lines[i].size() - 3));
    ++i;

    // One section: the marker at lines[i], its content up to the next line
    // for which ends(line) holds, or to the end of the file.
    const auto section = [&](std::string_view name, auto ends) -> std::string {
        const bool noNewline = *Marker(lines[i++], name);
        std::string content;
        while (i < lines.size() && !ends(lines[i]))
            content += lines[i++];
        if (noNewline && content.ends_with("\n"))
            content.pop_back();
        return content;
    };
    const auto before = [](std::string_view name) {
        return [name](std::string_view line) { return Marker(line, name).has_value(); };
    };
    if (i < lines.size() && Marker(lines[i], "stdin"))
        c.Stdin = section("stdin", before("stdout"));
    if (i == lines.size())
        return c;
    if (!Marker(lines[i], "stdout"))
        throw std::runtime_error(R"(expected "--- stdin" or "--- stdout" after the command)");
    c.Stdout = section("stdout", before("stderr"));
    if (i == lines.size())
        throw std::runtime_error("expected \"--- stderr\" after the standard output");
    c.Stderr =
        section("stderr", [](std::string_view line) { return line.starts_with("--- exit "); });
    int exit = 0;
    char end = 0;
    if (i + 1 != lines.size() ||
        std::sscanf(std::string(lines[i]).c_str(), "--- exit %d%c", &exit, &end) != 2 ||
        end != '\n')
        throw std::runtime_error("expected one last line \"--- exit N\"");
    c.Exit = exit;
    return c;
}

// The text of a section: marker and content, which must not hold a line that
// reads as a marker.
std::string Section(std::string_view name, const std::string& content)
{
    for (const auto line : Lines(content))
        if (Marker(line, "stdin") || Marker(line, "stdout") || Marker(line, "stderr") ||
            line.starts_with("--- exit "))
            throw std::runtime_error("the " + std::string(name) + " holds the line " +
                                     std::string(line) + ", which reads as a marker");
    const bool newline = content.empty() || content.ends_with("\n");
    return "--- " + std::string(name) + (newline ? "" : std::string(NoNewline)) + "\n" + content +
           (newline ? "" : "\n");
}

std::string Format(const TCase& c, const TRun& r)
{
    std::string text = c.Head;
    if (c.Stdin)
        text += Section("stdin", *c.Stdin);
    text += Section("stdout", r.Stdout);
    text += Section("stderr", r.Stderr);
    return text + "--- exit " + std::to_string(r.Exit) + "\n";
}

std::string Quote(std::string_view arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TRun RunCase(const TCase& c, const std::string& name)
{
    // One set of files per test and process: ctest runs the cases in parallel,
    // and other build directories may run theirs at the same time.
    const std::string base =
        ::testing::TempDir() + "levora-golden-" + name + "-" + std::to_string(getpid());
    const std::string in = c.Stdin ? base + "-stdin" : "/dev/null";
    const std::string err = base + "-stderr";
    if (c.Stdin)
        std::ofstream(in, std::ios::binary) << *c.Stdin;
    std::string command = c.Command;
    if (command.starts_with(Program))
        command.replace(0, Program.size(), Quote(LEVORA_CLI));
    // The newline ends a comment the command line may have.
    const std::string shell = "(" + command + "\n) <" + Quote(in) + " 2>" + Quote(err);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    // The month the later laws take as today, so that their defaults stay put.
    setenv("LEVORA_TODAY", "2026-06", 1);
    TRun r;
    FILE* p = popen(shell.c_str(), "r");
    if (!p)
        throw std::runtime_error("cannot start /bin/sh");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.Stdout.append(buf, n);
    const int status = pclose(p);
    r.Exit = WIFEXITED(status)     ? WEXITSTATUS(status)
             : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                   : -1;
    r.Stderr = ReadFile(err);
    std::remove(err.c_str());
    if (c.Stdin)
        std::remove(in.c_str());
    return r;
}

// A line as it reads in a failure message: CR and other control bytes shown.
std::string Visible(std::string_view line)
{
    std::string s;
    for (unsigned char ch : line) {
        if (ch == '\n')
            continue;
        if (ch == '\r')
            s += "\\r";
        else if (ch == '\t')
            s += "\\t";
        else if (ch < 0x20 || ch == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", ch);
            s += hex;
        } else
            s += static_cast<char>(ch);
    }
    if (!line.ends_with("\n"))
        s += "   (no newline at end)";
    return s;
}

// A line diff of expected (-) against actual (+), with two lines of context.
std::string Diff(std::string_view expected, std::string_view actual)
{
    const auto a = Lines(expected), b = Lines(actual);
    // Longest common subsequence, from the ends; outputs are small.
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::pair<char, std::string_view>> ops;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ops.emplace_back(' ', a[i++]);
            ++j;
        } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1]))
            ops.emplace_back('-', a[i++]);
        else
            ops.emplace_back('+', b[j++]);
    }
    std::string out;
    bool skipped = false;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        bool near = false;
        for (std::size_t d = k >= 2 ? k - 2 : 0; d < std::min(ops.size(), k + 3); ++d)
            near = near || ops[d].first != ' ';
        if (!near) {
            if (!skipped)
                out += "  …\n";
            skipped = true;
            continue;
        }
        skipped = false;
        out += ops[k].first;
        out += ' ';
        out += Visible(ops[k].second) + "\n";
    }
    return out;
}

std::vector<std::string> FindCases()
{
    std::vector<std::string> cases;
    for (const auto& entry : fs::recursive_directory_iterator(LEVORA_GOLDEN_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".case")
            cases.push_back(fs::relative(entry.path(), LEVORA_GOLDEN_DIR).generic_string());
    std::sort(cases.begin(), cases.end());
    return cases;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(0, info.param.size() - std::string_view(".case").size());
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

bool Updating()
{
    const char* update = std::getenv("LEVORA_GOLDEN_UPDATE");
    return update && std::string_view(update) == "1";
}

class Golden : public ::testing::TestWithParam<std::string>
{
};

TEST_P(Golden, Matches)
{
    const fs::path path = fs::path(LEVORA_GOLDEN_DIR) / GetParam();
    const std::string text = ReadFile(path);
    TCase c;
    try {
        c = Parse(text);
    } catch (const std::runtime_error& e) {
        FAIL() << path.string() << ": " << e.what();
    }
    const TRun r = RunCase(c, TestName({GetParam(), 0}));

    if (Updating()) {
        std::string updated;
        try {
            updated = Format(c, r);
        } catch (const std::runtime_error& e) {
            FAIL() << path.string() << ": " << e.what();
        }
        if (updated != text)
            std::ofstream(path, std::ios::binary) << updated;
        return;
    }
    if (!c.Exit)
        FAIL() << path.string() << " has no expected output yet: make golden fills it in.";
    // Not EXPECT_EQ on the texts, which would print both whole: the diff says more.
    const auto compare = [&](std::string_view what, const std::string& expected,
                             const std::string& actual) {
        if (expected != actual)
            ADD_FAILURE() << what << " of " << path.string() << " (- expected, + actual):\n"
                          << Diff(expected, actual);
    };
    compare("standard output", *c.Stdout, r.Stdout);
    compare("standard error", *c.Stderr, r.Stderr);
    EXPECT_EQ(*c.Exit, r.Exit) << "exit status of " << path.string() << ", command: " << c.Command;
}

INSTANTIATE_TEST_SUITE_P(Cli, Golden, ::testing::ValuesIn(FindCases()), TestName);

} // namespace
