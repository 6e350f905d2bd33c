/*
 * Executes the AVX zero-upper instruction once a processor check, made on the first call and then
 * cached, has found AVX.
 */
#include "dsp/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}
}  // namespace

void ClearUpperVectorState() {
  if (HasAvx()) ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif
