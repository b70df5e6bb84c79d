#pragma once

#include "UCliJson.h"

#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

// Text written to a FILE, with the << of a stream, so that the command line
// runs as well on the process's standard streams as in memory in the tests.
class TFileOut
{
public:
    explicit TFileOut(std::FILE* file) : file(file) {}

    TFileOut& operator<<(std::string_view text)
    {
        std::fwrite(text.data(), 1, text.size(), file);
        return *this;
    }
    TFileOut& operator<<(const char* text) { return *this << std::string_view(text); }
    TFileOut& operator<<(char c)
    {
        std::fputc(c, file);
        return *this;
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) TFileOut& operator<<(T n)
    {
        return *this << std::string_view(std::to_string(n));
    }

    std::FILE* File() const { return file; }

private:
    std::FILE* file;
};

// The streams of one run of the command line.
struct TCliIo
{
    std::FILE* In;
    TFileOut Out;
    TFileOut Err;

    TCliIo(std::FILE* in, std::FILE* out, std::FILE* err) : In(in), Out(out), Err(err) {}

    void Json(const CliJson::Json& j) { Out << CliJson::Dump(j) << '\n'; }

    // A refused entry: the message on standard error, or {"error": …} as the
    // JSON output. Returns the exit status 1.
    int Refuse(bool json, CliJson::Json error, std::string_view message)
    {
        if (json)
            Json(CliJson::Json{{"error", std::move(error)}});
        else
            Err << message << '\n';
        return 1;
    }
    int Refuse(bool json, const std::string& message)
    {
        return Refuse(json, CliJson::Error(nullptr, nullptr, nullptr, message), message);
    }
};
