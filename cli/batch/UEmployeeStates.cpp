#include "UEmployeeStates.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// Below 0.6 full, linear probing stays short.
constexpr std::size_t LoadTimes5 = 3;
constexpr std::size_t FirstSlots = 16;
// 0 marks a free slot.
constexpr std::size_t MaxEmployees = std::numeric_limits<std::uint32_t>::max() - 1;
// Chunk numbers and offsets share 32 bits: 4 GiB of short ids.
constexpr std::size_t MaxChunks = std::size_t(1) << 16;

std::size_t Hash(std::string_view id)
{
    return std::hash<std::string_view>()(id);
}

} // namespace

TEmployeeStates::TState* TEmployeeStates::Find(std::string_view id)
{
    if (next < states.size() && Id(next) == id)
        return &states[next++];
    if (table.empty())
        return nullptr;
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = Hash(id) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t employee = table[slot];
        if (employee == 0)
            return nullptr;
        if (Id(employee - 1) == id) {
            next = employee;
            return &states[employee - 1];
        }
    }
}

void TEmployeeStates::Add(std::string_view id, const TState& state)
{
    if (states.size() >= MaxEmployees)
        throw std::length_error("employee states: too many employees");
    if ((states.size() + 1) * 5 > table.size() * LoadTimes5)
        Grow();
    const std::uint32_t at = StoreId(id);
    states.push_back(state);
    try {
        idAt.push_back(at);
    } catch (...) {
        states.pop_back();
        throw;
    }
    const std::size_t mask = table.size() - 1;
    std::size_t slot = Hash(id) & mask;
    while (table[slot] != 0)
        slot = (slot + 1) & mask;
    table[slot] = static_cast<std::uint32_t>(states.size());
    next = states.size();
}

std::string_view TEmployeeStates::Id(std::size_t employee) const
{
    const std::uint32_t at = idAt[employee];
    const char* p = chunks[at >> ChunkBits].get() + (at & (ChunkSize - 1));
    std::size_t size = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            break;
    }
    return {p, size};
}

std::uint32_t TEmployeeStates::StoreId(std::string_view id)
{
    char length[10];
    std::size_t lengthSize = 0;
    for (std::size_t n = id.size();; n >>= 7) {
        length[lengthSize++] = static_cast<char>(n < 0x80 ? n : (n & 0x7F) | 0x80);
        if (n < 0x80)
            break;
    }
    const std::size_t size = lengthSize + id.size();
    std::size_t at;
    if (size <= ChunkSize - used) {
        at = (current << ChunkBits) + used;
        used += size;
    } else if (size <= ChunkSize) {
        if (chunks.size() >= MaxChunks)
            throw std::length_error("employee states: ids too long");
        chunks.push_back(std::make_unique_for_overwrite<char[]>(ChunkSize));
        current = chunks.size() - 1;
        at = current << ChunkBits;
        used = size;
    } else {
        // The chunk being filled keeps its room for the shorter ids after.
        if (chunks.size() >= MaxChunks)
            throw std::length_error("employee states: ids too long");
        at = chunks.size() << ChunkBits;
        chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
    }
    char* to = chunks[at >> ChunkBits].get() + (at & (ChunkSize - 1));
    std::memcpy(to, length, lengthSize);
    if (!id.empty())
        std::memcpy(to + lengthSize, id.data(), id.size());
    return static_cast<std::uint32_t>(at);
}

void TEmployeeStates::Grow()
{
    std::vector<std::uint32_t> bigger(table.empty() ? FirstSlots : table.size() * 2);
    const std::size_t mask = bigger.size() - 1;
    for (std::size_t employee = 0; employee < states.size(); ++employee) {
        std::size_t slot = Hash(Id(employee)) & mask;
        while (bigger[slot] != 0)
            slot = (slot + 1) & mask;
        bigger[slot] = static_cast<std::uint32_t>(employee + 1);
    }
    table = std::move(bigger);
}
