// The platform layer's file names: a library that opens files with fopen,
// given the narrow name, reaches the file the program named in UTF-8. Under
// Wine the test runs in code page 1252, as a Western Windows before UTF-8.

#include "UConsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

} // namespace

TEST(Console, ANarrowNameReachesTheSameFile)
{
    // ASCII; é, which code page 1252 holds; Chinese, which it does not, in the
    // folder's name too.
    const struct
    {
        const char* Folder;
        const char* File;
    } cases[] = {
        {"levora-narrow", "result.xlsx"},
        {"levora-narrow", "caf\xc3\xa9.xlsx"},
        {"levora-\xe5\xb7\xa5\xe8\xb5\x84", "\xe7\xbb\x93\xe6\x9e\x9c.xlsx.part"}, // 工资, 结果
    };
    for (const auto& c : cases) {
        const fs::path dir = fs::temp_directory_path() / fs::u8path(c.Folder);
        fs::create_directories(dir);
        const std::string path = Utf8(dir / fs::u8path(c.File));
        std::FILE* written = TConsole::OpenForWriting(path);
        ASSERT_NE(written, nullptr) << path;
        std::fputs(path.c_str(), written);
        std::fclose(written);

        const auto narrow = TConsole::NarrowName(path);
        std::string text;
        if (narrow) {
            if (std::FILE* f = std::fopen(narrow->c_str(), "rb")) {
                char buf[512];
                text.assign(buf, std::fread(buf, 1, sizeof buf, f));
                std::fclose(f);
            }
        }
        fs::remove_all(dir);
        ASSERT_TRUE(narrow.has_value()) << path;
        EXPECT_EQ(text, path) << "through " << *narrow;
    }
}
