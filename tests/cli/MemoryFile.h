#pragma once

// A FILE* holding text, for the CSV reader and writer under test. A temporary
// file rather than fmemopen or open_memstream, which Windows lacks.

#include <cstdio>
#include <string>

class TMemoryFile
{
public:
    TMemoryFile() : File(std::tmpfile()) {}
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
