#pragma once

// A FILE* holding text, for the CSV reader and writer under test. A temporary
// file rather than fmemopen or open_memstream, which Windows lacks.

#include <cstdio>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <atomic>
#include <filesystem>
#include <windows.h>
#endif

// A temporary file, removed when closed. The C runtime's tmpfile on Windows
// (Wine's, at least) picks names that two test programs running at once can
// both be given, and then returns null; a name of the process's own cannot.
inline std::FILE* TemporaryFile()
{
#ifdef _WIN32
    static std::atomic<unsigned> count{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("levora-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(count++) + ".tmp");
    std::FILE* f = _wfopen(path.c_str(), L"w+bTD"); // D: deleted when closed
#else
    std::FILE* f = std::tmpfile();
#endif
    if (!f)
        throw std::runtime_error("no temporary file");
    return f;
}

class TMemoryFile
{
public:
    TMemoryFile() : File(TemporaryFile()) {}
    explicit TMemoryFile(const std::string& text) : TMemoryFile()
    {
        std::fwrite(text.data(), 1, text.size(), File);
        std::rewind(File);
    }
    ~TMemoryFile() { std::fclose(File); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    std::FILE* Get() const { return File; }

    // Everything written so far.
    std::string Text() const
    {
        std::fflush(File);
        std::rewind(File);
        std::string text;
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, File)) > 0;)
            text.append(buf, n);
        return text;
    }

private:
    std::FILE* File;
};
