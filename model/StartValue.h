#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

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
//
// A value's start value is its own, as its definition initialises it
// (`std::uint8_t Learning = 3;` goes back to 3): the first call of
// RestoreEnteredStartValues keeps a copy of every entered value as it stands
// (the tests make that call before their first test runs, when every value
// still holds its initial value), and every call puts the values back to
// those copies.
void EnterStateReset(void (*keepOrRestore)(bool keep));
void RestoreEnteredStartValues();

// A copy of one value (arrays element by element).
template <class T>
void CopyStartValue(T& to, const T& from) {
  to = from;
}
template <class T, std::size_t N>
void CopyStartValue(T (&to)[N], const T (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) CopyStartValue(to[i], from[i]);
}

// The copy of an entered value that its resets put back; made on the heap
// only when the reset is first used, so a program that never resets its
// state keeps no copies.
template <class T>
struct KeptStartValue {
  T Value;
};

template <auto& Value>
void RestoreStartValueOf(bool keep) {
  using T = std::remove_reference_t<decltype(Value)>;
  static std::unique_ptr<KeptStartValue<T>> kept;
  if (keep) {
    kept = std::make_unique<KeptStartValue<T>>();
    CopyStartValue(kept->Value, Value);
  } else {
    CopyStartValue(Value, kept->Value);
  }
}

template <auto& Value>
inline const bool EnteredInStateReset = (EnterStateReset(&RestoreStartValueOf<Value>), true);

// The run-start reset: the running values of the processing blocks, the
// sources and the feedback (filter sections, detectors, sound and MIDI
// voices) that every RUN puts back to their start values, so a run begins
// from rest as the first run after the program's start does, whatever an
// earlier run left in them. A value entered here is made anew with no
// arguments (its definition must give it no other value) and is entered in
// the state reset too:
//
//   GateDetectorState RewardDetector[kRewardBlockCount + 1];
//   template const bool EnteredInRunStartReset<RewardDetector>;
void EnterRunStartReset(void (*restore)());
void RestoreRunStartValues();

template <auto& Value>
void RestoreRunStartValueOf() {
  RestoreStartValue(Value);
}

template <auto& Value>
inline const bool EnteredInRunStartReset = (EnterStateReset(&RestoreStartValueOf<Value>),
                                            EnterRunStartReset(&RestoreRunStartValueOf<Value>),
                                            true);
