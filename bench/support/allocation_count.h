// Counts the allocations a benchmark's measured loop makes: the program's
// per-block path must make none. Include it in exactly one file of a
// benchmark program: it replaces the global operator new.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<bool> CountingAllocations{false};
inline std::atomic<long> Allocations{0};

// Runs the measured loop, `turn` once per iteration, counting allocations,
// and reports them per iteration as "allocations_per_turn".
template <class Turn>
void MeasureTurns(benchmark::State& state, Turn&& turn) {
  Allocations = 0;
  CountingAllocations = true;
  for (auto _ : state) turn();
  CountingAllocations = false;
  state.counters["allocations_per_turn"] = benchmark::Counter(
      static_cast<double>(Allocations.load()) / static_cast<double>(state.iterations()));
}

}  // namespace bench

void* operator new(std::size_t size) {
  if (bench::CountingAllocations.load(std::memory_order_relaxed)) bench::Allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
