#pragma once

#include <cstddef>
#include <memory>

// Puts a program-wide value back to the value it holds when the program
// starts: that of its type made with no arguments. The start value is kept
// in static storage, so large tables never pass through the stack.
template <class T>
void RestoreStartValue(T& value) {
  static const T start{};
  value = start;
}

// The same for every element of a table.
template <class T, std::size_t N>
void RestoreStartValue(T (&values)[N]) {
  for (T& value : values) RestoreStartValue(value);
}

// The same for a value that cannot be assigned (one that owns an open file):
// it is destroyed, which releases what it holds, and made again in place.
template <class T>
void RebuildStartValue(T& value) {
  std::destroy_at(&value);
  std::construct_at(&value);
}

// The state reset: the program-wide values entered in it are put back to
// their start values by RestoreEnteredStartValues(), which the tests call
// before each test (it is one of the model's STATE_RESETS). The file that
// defines a value enters it after the definition, outside any unnamed
// namespace:
//
//   GateDetectorState RewardDetector[kRewardBlockCount + 1];
//   template const bool EnteredInStateReset<RewardDetector>;
//
// The entry is made while the program's static values are initialised, by
// the file that defines the value, so a program holds the entries of exactly
// the files it links and a value cannot be left out of the reset by a list
// kept elsewhere. tools/check-program-state finds every mutable value of the
// libraries that is neither entered here nor named with its own reset.
void EnterStateReset(void (*restore)());
void RestoreEnteredStartValues();

template <auto& Value>
void RestoreStartValueOf() {
  RestoreStartValue(Value);
}

template <auto& Value>
inline const bool EnteredInStateReset = (EnterStateReset(&RestoreStartValueOf<Value>), true);
