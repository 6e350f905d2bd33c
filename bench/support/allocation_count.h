// Counts the allocations a benchmark's measured loop makes on the thread
// that measures: the program's per-block path must make none. Every heap
// allocation is seen, Qt's and the C library's included: malloc, calloc,
// realloc and the aligned forms are replaced for the whole process, and
// operator new reaches them through malloc. Include it in exactly one file of
// a benchmark program.
#pragma once

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>

extern "C" {
// The C library's own allocator, which the replacements below forward to.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace bench {

inline std::atomic<bool> CountingAllocations{false};
inline std::atomic<long> Allocations{0};
// The thread whose allocations are counted: the one that last called
// StartCounting (other threads, such as a sound device's, are left out);
// every thread's until then.
inline std::atomic<bool> OneThread{false};
inline std::atomic<pthread_t> CountedThread{};

// With VARELIUM_ALLOC_STACKS naming a file, each counted allocation writes
// its call stack there, ended by a "----" line (tools/alloc-stacks sums
// them up by caller). Opened by StartCounting, outside the allocator.
inline int StackFile = -1;

inline void WriteStack() {
  static thread_local bool writing = false;
  if (writing) return;  // the unwinder's own first allocation
  writing = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, StackFile);
  (void)!write(StackFile, "----\n", 5);
  writing = false;
}

inline void CountAllocation() {
  if (!CountingAllocations.load(std::memory_order_relaxed)) return;
  if (OneThread.load(std::memory_order_relaxed) &&
      !pthread_equal(pthread_self(), CountedThread.load(std::memory_order_relaxed)))
    return;
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (StackFile >= 0) WriteStack();
}

// Counts from zero, from now on, on this thread only.
inline void StartCounting() {
  if (const char* path = std::getenv("VARELIUM_ALLOC_STACKS"); path != nullptr && StackFile < 0) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before any allocation is traced
    StackFile = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  CountedThread = pthread_self();
  OneThread = true;
  Allocations = 0;
  CountingAllocations = true;
}

inline void StopCounting() { CountingAllocations = false; }

// Reports the allocations counted since StartCounting per iteration as
// "allocations_per_turn".
inline void ReportAllocations(benchmark::State& state) {
  state.counters["allocations_per_turn"] = benchmark::Counter(
      static_cast<double>(Allocations.load()) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

// Runs the measured loop, `turn` once per iteration, counting allocations,
// and reports them per iteration.
template <class Turn>
void MeasureTurns(benchmark::State& state, Turn&& turn) {
  StartCounting();
  for (auto _ : state) turn();
  StopCounting();
  ReportAllocations(state);
}

}  // namespace bench

extern "C" {
void* malloc(std::size_t size) {
  bench::CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  bench::CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  bench::CountAllocation();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  bench::CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  bench::CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  bench::CountAllocation();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
