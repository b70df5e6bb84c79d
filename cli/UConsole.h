#pragma once

// What levora-tax-cli needs from the system it runs on, so that it behaves on
// Windows as on Linux: the arguments in UTF-8 whatever the ANSI code page,
// Chinese text readable in a console window, byte-exact standard streams for
// CSV, and file names in UTF-8. On other systems it passes everything through.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class TConsole
{
public:
    // On Windows, output bound for a console window is sent through the
    // console's wide-character interface from here until the destructor;
    // output to a file or pipe stays UTF-8 bytes.
    TConsole(int argc, char** argv);
    ~TConsole();
    TConsole(const TConsole&) = delete;
    TConsole& operator=(const TConsole&) = delete;

    // The arguments in UTF-8, as main received them elsewhere.
    int Argc() const;
    char** Argv();

    // No CR LF translation and no end of file at Ctrl+Z: a CSV file goes
    // through byte for byte.
    static void BinaryStdio();
    // nullptr when the file cannot be opened.
    static std::FILE* OpenForReading(const std::string& utf8Path);
    static std::FILE* OpenForWriting(const std::string& utf8Path);
    // The name by which a library that opens files with the C runtime's narrow
    // functions (fopen) reaches the existing file utf8Path; nullopt where
    // there is none. On Windows those read names in the ANSI code page, which
    // is UTF-8 only where the manifest's setting holds (Windows 10 1903 on).
    static std::optional<std::string> NarrowName(const std::string& utf8Path);
    // Puts from in to's place, replacing it; false with errno set where it cannot.
    static bool Replace(const std::string& utf8From, const std::string& utf8To);
    static void Remove(const std::string& utf8Path);

private:
    std::vector<std::string> Args;
    std::vector<char*> Pointers;
};
