// Helpers of the processing step tests: a step context over plain buffers,
// signals, and the amplitude of a sine component.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/StepContract.h"

namespace processing_test {

// A step of `instance` reading `inputs` and writing `outputs`.
inline StepContext Step(int instance, std::initializer_list<const float*> inputs,
                        std::initializer_list<float*> outputs, int blockSize) {
  StepContext step;
  step.Instance = instance;
  for (const float* in : inputs) step.Inputs[step.InputCount++] = in;
  for (float* out : outputs) step.Outputs[step.OutputCount++] = out;
  step.BlockSize = blockSize;
  return step;
}

inline std::vector<float> Sine(double hz, double rate, int count, double amplitude = 1.0) {
  std::vector<float> x(count);
  for (int i = 0; i < count; ++i) x[i] = float(amplitude * std::sin(2.0 * M_PI * hz * i / rate));
  return x;
}

// Amplitude of the `hz` component of y[from, from + length), a whole number
// of its periods.
inline double Amplitude(const std::vector<float>& y, int from, int length, double hz, double rate) {
  double s = 0.0, c = 0.0;
  for (int i = from; i < from + length; ++i) {
    const double phase = 2.0 * M_PI * hz * i / rate;
    s += y[i] * std::sin(phase);
    c += y[i] * std::cos(phase);
  }
  return 2.0 * std::hypot(s, c) / length;
}

// Runs `step` over `in` block by block into a signal of the same length.
template <class StepFn>
std::vector<float> RunBlocks(StepFn fn, int instance, const std::vector<float>& in, int blockSize) {
  std::vector<float> out(in.size());
  for (std::size_t at = 0; at + blockSize <= in.size(); at += blockSize)
    fn(Step(instance, {in.data() + at}, {out.data() + at}, blockSize));
  return out;
}

}  // namespace processing_test
