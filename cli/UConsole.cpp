#include "UConsole.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#endif

#ifdef _WIN32
namespace {

// The C runtime writes to a console byte by byte in the code page it thinks
// fit, which garbles UTF-8 (and the console's own code page may be any). So
// standard output and error, where they are a console, go into a pipe, and a
// thread hands the text from there to WriteConsoleW.
struct TRelay
{
    HANDLE Console = nullptr;
    HANDLE Read = nullptr;
    int Saved[3] = {-1, -1, -1}; // the console's descriptors 1 and 2
    HANDLE Thread = nullptr;
} Relay;

bool IsConsole(HANDLE h)
{
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

// Where the last complete UTF-8 sequence of text[0, size) ends.
DWORD CompleteUtf8(const char* text, DWORD size)
{
    for (DWORD back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte
        const DWORD length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

DWORD WINAPI RelayToConsole(LPVOID)
{
    char buf[8192];
    DWORD kept = 0;
    std::wstring wide;
    for (DWORD n = 0; ReadFile(Relay.Read, buf + kept, sizeof buf - kept, &n, nullptr) && n > 0;) {
        const DWORD size = kept + n;
        const DWORD complete = CompleteUtf8(buf, size);
        wide.resize(complete);
        const int count = MultiByteToWideChar(CP_UTF8, 0, buf, static_cast<int>(complete),
                                              wide.data(), static_cast<int>(wide.size()));
        DWORD written = 0;
        WriteConsoleW(Relay.Console, wide.data(), static_cast<DWORD>(count), &written, nullptr);
        kept = size - complete;
        std::memmove(buf, buf + complete, kept);
    }
    CloseHandle(Relay.Read);
    return 0;
}

void RestoreDescriptors()
{
    std::fflush(stdout);
    std::fflush(stderr);
    for (const int fd : {1, 2}) {
        if (Relay.Saved[fd] >= 0) {
            _dup2(Relay.Saved[fd], fd);
            _close(Relay.Saved[fd]);
            Relay.Saved[fd] = -1;
        }
    }
}

void StartRelay()
{
    const bool out = IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool err = IsConsole(GetStdHandle(STD_ERROR_HANDLE));
    if (!out && !err)
        return;
    HANDLE write = nullptr;
    if (!CreatePipe(&Relay.Read, &write, nullptr, 0))
        return;
    const int writeFd = _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_TEXT);
    if (writeFd < 0) {
        CloseHandle(Relay.Read);
        CloseHandle(write);
        return;
    }
    // A handle of our own: moving descriptor 1 or 2 closes the standard one.
    const HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, GetStdHandle(out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), self,
                         &Relay.Console, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        CloseHandle(Relay.Read);
        _close(writeFd);
        return;
    }
    for (const int fd : {1, 2}) {
        if (fd == 1 ? out : err) {
            std::fflush(fd == 1 ? stdout : stderr);
            Relay.Saved[fd] = _dup(fd);
            _dup2(writeFd, fd);
        }
    }
    _close(writeFd);
    Relay.Thread = CreateThread(nullptr, 0, RelayToConsole, nullptr, 0, nullptr);
    if (!Relay.Thread) {
        RestoreDescriptors();
        CloseHandle(Relay.Read);
        CloseHandle(Relay.Console);
    }
}

void StopRelay()
{
    if (!Relay.Thread)
        return;
    // Once the descriptors are the console's again, the pipe has no writer
    // left and the thread ends after the last text.
    RestoreDescriptors();
    WaitForSingleObject(Relay.Thread, INFINITE);
    CloseHandle(Relay.Thread);
    CloseHandle(Relay.Console);
    Relay.Thread = nullptr;
}

std::string ToUtf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the terminating null
    return out;
}

std::wstring ToWide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    out.pop_back();
    return out;
}

} // namespace
#endif

TConsole::TConsole(int argc, char** argv)
{
#ifdef _WIN32
    // The C runtime's argv went through the ANSI code page, which loses or
    // "best fits" what it cannot hold (a full-width ８ would become 8).
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            Args.push_back(ToUtf8(wide[i]));
        LocalFree(wide);
    }
    StartRelay();
#endif
    if (Args.empty())
        Args.assign(argv, argv + argc);
    for (auto& a : Args)
        Pointers.push_back(a.data());
    Pointers.push_back(nullptr);
}

TConsole::~TConsole()
{
#ifdef _WIN32
    StopRelay();
#endif
}

int TConsole::Argc() const
{
    return static_cast<int>(Args.size());
}

char** TConsole::Argv()
{
    return Pointers.data();
}

void TConsole::BinaryStdio()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::FILE* TConsole::OpenForReading(const std::string& utf8Path)
{
#ifdef _WIN32
    return _wfopen(ToWide(utf8Path).c_str(), L"rb");
#else
    return std::fopen(utf8Path.c_str(), "rb");
#endif
}

std::FILE* TConsole::OpenForWriting(const std::string& utf8Path)
{
#ifdef _WIN32
    return _wfopen(ToWide(utf8Path).c_str(), L"wb");
#else
    return std::fopen(utf8Path.c_str(), "wb");
#endif
}

std::optional<std::string> TConsole::NarrowName(const std::string& utf8Path)
{
#ifdef _WIN32
    if (GetACP() == CP_UTF8)
        return utf8Path;
    // The name in the code page where it holds every character, else the
    // file's short name (8.3), where the volume keeps them.
    const auto inCodePage = [](const std::wstring& wide) -> std::optional<std::string> {
        BOOL lossy = FALSE;
        const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1,
                                             nullptr, 0, nullptr, &lossy);
        if (size <= 0 || lossy)
            return std::nullopt;
        std::string narrow(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, narrow.data(), size,
                            nullptr, nullptr);
        narrow.pop_back(); // the terminating null
        return narrow;
    };
    const std::wstring wide = ToWide(utf8Path);
    if (auto narrow = inCodePage(wide))
        return narrow;
    const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length == 0)
        return std::nullopt;
    std::wstring shortName(length, L'\0');
    shortName.resize(GetShortPathNameW(wide.c_str(), shortName.data(), length));
    return inCodePage(shortName);
#else
    return utf8Path;
#endif
}

bool TConsole::Replace(const std::string& utf8From, const std::string& utf8To)
{
#ifdef _WIN32
    if (MoveFileExW(ToWide(utf8From).c_str(), ToWide(utf8To).c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    errno = EACCES;
    return false;
#else
    return std::rename(utf8From.c_str(), utf8To.c_str()) == 0;
#endif
}

void TConsole::Remove(const std::string& utf8Path)
{
#ifdef _WIN32
    _wremove(ToWide(utf8Path).c_str());
#else
    std::remove(utf8Path.c_str());
#endif
}
