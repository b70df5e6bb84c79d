// The reconciliation's JSON reader: whatever the bytes, it answers with the
// figures or with a message, never both and never a crash, and the same way
// each time.

#include "UFigureReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values, again;
    std::string error, againError;
    const bool read = TFigureReader::Read(text, values, error);
    if (read == !error.empty() || (!read && !values.empty()))
        std::abort();
    if (TFigureReader::Read(text, again, againError) != read || again != values ||
        againError != error)
        std::abort();
    return 0;
}
