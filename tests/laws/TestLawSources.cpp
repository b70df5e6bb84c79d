#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The exact engine must stay free of binary floating point and of the 80-bit
// engine, which a build alone would not notice (a double converts silently).
namespace {

namespace fs = std::filesystem;

const fs::path LawDir = LEVORA_LAW_SOURCE_DIR;
const fs::path CommonDir = LEVORA_COMMON_SOURCE_DIR;

// C++20's headers, the C ones in their <cxxx> form included.
// clang-format off
const std::set<std::string> StandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
    "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath",
    "codecvt", "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp",
    "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar",
    "cwchar", "cwctype", "deque", "exception", "execution", "filesystem", "format", "forward_list",
    "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
    "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
    "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges",
    "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location",
    "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
    "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
    "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
};
// clang-format on

std::vector<std::string> Faults(const fs::path& file)
{
    static const std::regex floating(R"(\b(double|float)\b)");
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    std::vector<std::string> faults;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string code = line.substr(0, line.find("//"));
        const std::string where = file.string() + ":" + std::to_string(number) + ": " + line;
        if (std::regex_search(code, floating))
            faults.push_back(where);
        std::smatch m;
        if (!std::regex_search(code, m, include))
            continue;
        const std::string name = m[2];
        // A path ("../y2011/…") could reach the 80-bit engine through either folder.
        const bool known = m[1] == "<"
                               ? StandardHeaders.contains(name)
                               : name.find('/') == std::string::npos &&
                                     (fs::exists(LawDir / name) || fs::exists(CommonDir / name));
        if (!known)
            faults.push_back(where);
    }
    return faults;
}

TEST(LawSources, NoFloatingPointAndNoHeaderFromElsewhere)
{
    // A wrong path must not pass as a clean engine.
    ASSERT_TRUE(fs::exists(LawDir / "UFen.h")) << LawDir;
    ASSERT_TRUE(fs::exists(CommonDir / "UText.h")) << CommonDir;
    for (const fs::path& dir : {LawDir, CommonDir})
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                for (const std::string& fault : Faults(entry.path()))
                    ADD_FAILURE() << fault;
}

} // namespace
