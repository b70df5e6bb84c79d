// Speed of the later laws' exact calculators, each through its public entry
// with the rules of the month paid. Target: no slower than before the laws
// became one dated table, on a 2-core development machine: a month 20 ns, a
// year's withholding 490 ns, a bonus by itself with its dead zone 2.3 µs, a
// reconciliation 47 ns.

#include "LawEngine.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const std::array<TFen, 8> Wages{
    TFen::FromFen(473425),  TFen::FromFen(542839), TFen::FromYuan(8000),  TFen::FromYuan(12500),
    TFen::FromFen(3850050), TFen::FromYuan(58500), TFen::FromYuan(83500), TFen::FromYuan(100000)};

const TLawRules& Paid(int year, int month)
{
    return *LawRules::InForce({year, month});
}

void BM_LawMonthly(benchmark::State& state)
{
    const TLawRules& rules = Paid(2018, 11);
    const TMonthlyLawManager m;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            m.Calculate(rules, Wages[i++ % Wages.size()], TFen::FromYuan(1000), false));
}
BENCHMARK(BM_LawMonthly);

void BM_LawWithholdYear(benchmark::State& state)
{
    const TCumulativeWithholdingManager m;
    std::size_t i = 0;
    for (auto _ : state) {
        TCumulativeWithholdingManager::TState s;
        TCumulativeWithholdingManager::TEntry e;
        e.Year = 2020;
        e.Income = Wages[i++ % Wages.size()];
        e.Golds = TFen::FromYuan(1000);
        for (int month = 1; month <= 12; ++month) {
            e.Month = month;
            benchmark::DoNotOptimize(m.Next(s, e));
        }
    }
}
BENCHMARK(BM_LawWithholdYear);

void BM_LawBonusCompare(benchmark::State& state)
{
    const TLawRules& rules = Paid(2024, 1);
    const TLawBonusManager m;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Compare(rules, Wages[i++ % Wages.size()].Times(12), TFen()));
}
BENCHMARK(BM_LawBonusCompare);

// The bonus by itself with its dead zone, as a payroll row computes it.
void BM_LawBonusWithZone(benchmark::State& state)
{
    const TLawRules& rules = Paid(2024, 1);
    const TLawBonusManager m;
    std::size_t i = 0;
    for (auto _ : state) {
        TLawBonusManager::TEntry e;
        e.YearAward = Wages[i++ % Wages.size()].Times(12);
        benchmark::DoNotOptimize(m.Calculate(rules, e));
    }
}
BENCHMARK(BM_LawBonusWithZone);

void BM_LawReconcile(benchmark::State& state)
{
    const TLawRules& rules = Paid(2024, 12);
    const TReconciliationManager m;
    std::size_t i = 0;
    for (auto _ : state) {
        TReconciliationInfo f;
        f.Wages = Wages[i++ % Wages.size()].Times(12);
        f.Golds = TFen::FromYuan(12000);
        f.Withheld = TFen::FromYuan(3000);
        benchmark::DoNotOptimize(m.Calculate(rules, f));
    }
}
BENCHMARK(BM_LawReconcile);

void BM_FenParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TFen::Parse(" 5000.125 "));
}
BENCHMARK(BM_FenParse);

} // namespace
