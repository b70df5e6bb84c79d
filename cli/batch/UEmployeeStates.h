#pragma once

#include "UCumulativeWithholdingManager.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

// Each employee's running state of `batch withhold` by id, small enough for a
// million employees: ids packed into chunks, states in a deque, and a table of
// 32-bit employee numbers probed linearly. A staff's months usually come in the
// same order, so the employee after the one found last is tried first, without
// hashing.
class TEmployeeStates
{
public:
    using TState = TCumulativeWithholdingManager::TState;

    // Nothing for an id not added yet.
    TState* Find(std::string_view id);
    // For an id not added yet. Raises std::length_error past 2^16 chunks of ids
    // or 2^32 - 2 employees.
    void Add(std::string_view id, const TState& state);
    std::size_t Size() const { return states.size(); }

private:
    static constexpr int ChunkBits = 16;
    static constexpr std::size_t ChunkSize = std::size_t(1) << ChunkBits;

    std::string_view Id(std::size_t employee) const;
    std::uint32_t StoreId(std::string_view id);
    void Grow();

    std::deque<TState> states;
    // Where each employee's id starts: chunk number, then offset in the chunk.
    std::deque<std::uint32_t> idAt;
    // Each id as its length (7 bits a byte, low first) and its bytes. An id
    // longer than a chunk has a block of its own under one chunk number.
    std::vector<std::unique_ptr<char[]>> chunks;
    std::size_t current = 0;      // the chunk being filled
    std::size_t used = ChunkSize; // of it
    // Employee number + 1 by hash; 0 is free.
    std::vector<std::uint32_t> table;
    std::size_t next = 0;
};
