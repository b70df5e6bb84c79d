// The employees' states of batch withhold by id: each id finds its own state
// through the table's growth, whatever its length or bytes, among ids of the
// same hash slot, and in any order of lookups.

#include "UEmployeeStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TState = TEmployeeStates::TState;

TState Marked(int mark)
{
    TState s;
    s.Year = mark;
    return s;
}

// The mark of the state found, -1 for none.
int MarkOf(TEmployeeStates& states, std::string_view id)
{
    const TState* s = states.Find(id);
    return s ? s->Year : -1;
}

std::string Numbered(int n)
{
    char id[16];
    std::snprintf(id, sizeof id, "E%07d", n);
    return id;
}

TEST(EmployeeStates, AStaffInAnyOrder)
{
    constexpr int Staff = 200000;
    TEmployeeStates states;
    EXPECT_EQ(states.Find(Numbered(1)), nullptr);
    for (int n = 0; n < Staff; ++n) {
        states.Add(Numbered(n), Marked(n));
        ASSERT_EQ(MarkOf(states, Numbered(n)), n);
    }
    EXPECT_EQ(states.Size(), static_cast<std::size_t>(Staff));

    std::vector<int> order(Staff);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    for (int n : order) {
        TState* s = states.Find(Numbered(n));
        ASSERT_NE(s, nullptr) << n;
        ASSERT_EQ(s->Year, n);
        s->Year = Staff + n;
    }
    for (int n = 0; n < Staff; ++n)
        ASSERT_EQ(MarkOf(states, Numbered(n)), Staff + n);

    for (const char* unknown :
         {"E0200000", "E9999999", "e0000001", "E000001", "E00000010", " E0000001"})
        EXPECT_EQ(states.Find(unknown), nullptr) << unknown;
}

TEST(EmployeeStates, EveryEarlierIdAfterEachAdd)
{
    std::vector<std::string> ids;
    for (int n = 0; n < 700; ++n)
        ids.push_back(std::string(n % 97, static_cast<char>('a' + n % 26)) + std::to_string(n));
    TEmployeeStates states;
    for (std::size_t added = 0; added < ids.size(); ++added) {
        states.Add(ids[added], Marked(static_cast<int>(added)));
        for (std::size_t k = 0; k <= added; ++k)
            ASSERT_EQ(MarkOf(states, ids[k]), static_cast<int>(k)) << added << ": " << ids[k];
    }
}

TEST(EmployeeStates, IdsOfEveryShape)
{
    using namespace std::string_literals;
    const std::string longId(200000, 'z');
    const std::vector<std::string> ids = {
        ""s,
        "\0"s,
        "a\0b"s,
        "a\0c"s,
        "a",
        "ab",
        "abc",
        "b",
        "员工甲",
        "员工乙",
        // One byte apart: first, middle, last.
        "E0000001",
        "F0000001",
        "E0010001",
        "E0000002",
        // Where the length takes one, two or three bytes.
        std::string(127, 'x'),
        std::string(128, 'x'),
        std::string(16383, 'x'),
        std::string(16384, 'x'),
        // Filling a chunk of 64 KiB exactly, one byte more, much more.
        std::string(65533, 'y'),
        "after a full chunk",
        std::string(65534, 'y'),
        "after a block of its own",
        longId,
        std::string("y").append(longId, 1),
        longId.substr(1) + "y",
        "E0000003",
    };
    TEmployeeStates states;
    for (std::size_t k = 0; k < ids.size(); ++k)
        states.Add(ids[k], Marked(static_cast<int>(k)));
    ASSERT_EQ(states.Size(), ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(MarkOf(states, ids[k]), static_cast<int>(k)) << k;
    for (std::size_t k = ids.size(); k-- > 0;)
        EXPECT_EQ(MarkOf(states, ids[k]), static_cast<int>(k)) << k;

    // Each id one byte longer, shorter or changed.
    const std::set<std::string> known(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        std::vector<std::string> near = {id + "!", std::string("!").append(id), id + '\0'};
        if (!id.empty()) {
            near.push_back(id.substr(1));
            near.push_back(id.substr(0, id.size() - 1));
            for (std::size_t at : {std::size_t(0), id.size() / 2, id.size() - 1}) {
                near.push_back(id);
                near.back()[at] ^= 1;
            }
        }
        for (const std::string& other : near) {
            if (!known.contains(other)) {
                EXPECT_EQ(states.Find(other), nullptr)
                    << other.size() << ": " << other.substr(0, 20);
            }
        }
    }
}

// Ids whose std::hash ends in the same 12 bits share the last slot of every
// table up to 4096 slots: their probes run past the end and round to the start.
TEST(EmployeeStates, IdsOfTheSameSlot)
{
    std::vector<std::string> same;
    for (int n = 0; same.size() < 200; ++n) {
        std::string id = std::string("C").append(std::to_string(n));
        if ((std::hash<std::string_view>()(id) & 4095) == 4095)
            same.push_back(std::move(id));
    }
    TEmployeeStates states;
    for (int k = 0; k < 100; ++k) {
        states.Add(same[k], Marked(k));
        states.Add(Numbered(k), Marked(1000 + k));
    }
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(MarkOf(states, same[k]), k) << same[k];
        EXPECT_EQ(MarkOf(states, Numbered(k)), 1000 + k);
        EXPECT_EQ(states.Find(same[100 + k]), nullptr) << same[100 + k];
    }
}

// Lookups in the orders a payroll gives, among ids that begin alike; "+X"
// adds X. The employee after the one found last is tried first.
TEST(EmployeeStates, LookupOrders)
{
    const std::vector<std::vector<std::string>> cases = {
        {"+A", "+AB", "+B", "+C", "A", "AB", "B", "C", "A", "AB", "B", "C"},
        {"+A", "+AB", "+B", "+C", "C", "B", "AB", "A"},
        {"+A", "+AB", "+B", "A", "A", "AB", "AB", "B", "B"},
        {"+A", "+AB", "+B", "A", "X", "AB", "ABC", "B", "", "A"},
        {"+A", "+B", "A", "+C", "B", "C", "A", "+D", "D", "A", "B", "C", "D"},
        {"+A", "A", "+B", "A", "B", "+C", "A", "B", "C", "C"},
        {"A", "+A", "B", "A"},
    };
    for (const auto& steps : cases) {
        TEmployeeStates states;
        std::map<std::string, int> model;
        std::string trace;
        for (const std::string& step : steps) {
            trace += step + " ";
            if (step.starts_with('+')) {
                const int mark = static_cast<int>(model.size());
                model[step.substr(1)] = mark;
                states.Add(step.substr(1), Marked(mark));
                continue;
            }
            const auto it = model.find(step);
            EXPECT_EQ(MarkOf(states, step), it == model.end() ? -1 : it->second) << trace;
        }
        EXPECT_EQ(states.Size(), model.size());
    }
}

} // namespace
