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
