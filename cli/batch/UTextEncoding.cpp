#include "UTextEncoding.h"

#include <cerrno>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace TextEncoding {

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

#ifdef _WIN32

// GB18030 where Windows has it; else its two-byte part GBK (936), the code
// page Excel itself saves CSV in on a Chinese Windows, as under Wine.
UINT Gb18030CodePage()
{
    static const UINT page = IsValidCodePage(54936) ? 54936 : 936;
    return page;
}

bool Convert(UINT from, UINT to, std::string_view text, std::string& out)
{
    out.clear();
    if (text.empty())
        return true;
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wide <= 0)
        return false;
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size, w.data(), wide);
    // WC_ERR_INVALID_CHARS is allowed for UTF-8 only; 54936 maps every code
    // point, and 936 says where it could not.
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0;
    BOOL defaulted = FALSE;
    BOOL* used = to == 936 ? &defaulted : nullptr;
    const int bytes = WideCharToMultiByte(to, flags, w.data(), wide, nullptr, 0, nullptr, used);
    if (bytes <= 0 || defaulted)
        return false;
    out.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(to, flags, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return true;
}

#else

// One descriptor per direction and thread, opened on first use.
class TIconv
{
public:
    TIconv(const char* to, const char* from) : cd(iconv_open(to, from))
    {
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::system_error(errno, std::generic_category(), "iconv_open");
    }
    ~TIconv() { iconv_close(cd); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool Convert(std::string_view text, std::string& out)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(text.size() * 2 + 8);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size(), done = 0;
        for (;;) {
            char* to = out.data() + done;
            std::size_t outLeft = out.size() - done;
            const std::size_t r = iconv(cd, &in, &inLeft, &to, &outLeft);
            done = out.size() - outLeft;
            if (r != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return false;
            out.resize(out.size() * 2);
        }
        out.resize(done);
        return true;
    }

private:
    iconv_t cd;
};

#endif

} // namespace

std::size_t Utf8Prefix(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        if (n - i < len || s[i + 1] < lo || s[i + 1] > hi)
            return i;
        for (std::size_t k = 2; k < len; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        i += len;
    }
    return n;
}

bool RestIsUtf8(std::FILE* in, std::string_view before)
{
    const long start = std::ftell(in);
    if (start < 0)
        throw std::system_error(errno, std::generic_category());
    std::string pending(before.substr(Utf8Prefix(before)));
    if (pending.size() >= 4)
        return false;
    std::vector<char> chunk(ChunkBytes);
    bool valid = true;
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
        if (n == 0)
            break;
        pending.append(chunk.data(), n);
        const std::size_t at = Utf8Prefix(pending);
        // What follows at is either broken or a sequence cut by the chunk's end.
        if (pending.size() - at >= 4) {
            valid = false;
            break;
        }
        pending.erase(0, at);
    }
    if (std::ferror(in))
        throw std::system_error(errno, std::generic_category());
    valid = valid && pending.empty();
    std::clearerr(in);
    if (std::fseek(in, start, SEEK_SET) != 0)
        throw std::system_error(errno, std::generic_category());
    return valid;
}

bool Gb18030ToUtf8(std::string_view text, std::string& out)
{
#ifdef _WIN32
    return Convert(Gb18030CodePage(), CP_UTF8, text, out);
#else
    thread_local TIconv cd("UTF-8", "GB18030");
    return cd.Convert(text, out);
#endif
}

bool Utf8ToGb18030(std::string_view text, std::string& out)
{
#ifdef _WIN32
    return Convert(CP_UTF8, Gb18030CodePage(), text, out);
#else
    thread_local TIconv cd("GB18030", "UTF-8");
    return cd.Convert(text, out);
#endif
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace TextEncoding
