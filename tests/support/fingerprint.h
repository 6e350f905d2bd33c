// A 64-bit fingerprint (FNV-1a) of a sequence of values, for tests that keep
// a table's stored values from changing unnoticed without copying the table
// cell by cell: the test states the fingerprint of the values it covers, and
// a changed, added, removed or reordered value changes it. The properties a
// fault would break are tested beside it, by name; the fingerprint is the
// guard for the values themselves, which design files store or which are
// fixed by what the program must reproduce. A failure prints the new value,
// to be taken over only when the change of the values is meant.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace test_support {

class Fingerprint {
 public:
  Fingerprint& Add(std::string_view text) {
    AddBytes(text.data(), text.size());
    return Add(static_cast<std::uint64_t>(text.size()));  // "ab","c" differs from "a","bc"
  }
  Fingerprint& Add(const char* text) { return Add(std::string_view(text ? text : "\x01null")); }
  Fingerprint& Add(const std::string& text) { return Add(std::string_view(text)); }
  Fingerprint& Add(float value) { return Add(std::bit_cast<std::uint32_t>(value)); }
  template <typename Value>
  requires std::is_integral_v<Value> || std::is_enum_v<Value> Fingerprint& Add(Value value) {
    const auto wide = static_cast<std::uint64_t>(value);
    AddBytes(&wide, sizeof wide);
    return *this;
  }
  Fingerprint& AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ull;
    }
    return *this;
  }

  std::uint64_t Value() const { return hash_; }
  // "0x0123456789abcdef", as a test states it.
  std::string Text() const {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace test_support
