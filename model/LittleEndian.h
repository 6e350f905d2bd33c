// Numbers as the program's files and packets hold them: least significant
// byte first, whatever the host's order. The design file, the EEG data files
// and the network packets all write and read their fields through these.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace little_endian {

// The unsigned type of a number's size, which carries its bits.
template <class T>
using BitsOf = std::conditional_t<
    sizeof(T) == 1, std::uint8_t,
    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

}  // namespace little_endian

// Writes value's sizeof(T) bytes at out.
template <class T>
void PutLittleEndian(std::uint8_t* out, T value) {
  using Bits = little_endian::BitsOf<T>;
  static_assert(std::is_arithmetic_v<T> && sizeof(Bits) == sizeof(T));
  const auto bits = std::bit_cast<Bits>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Reads a T from the sizeof(T) bytes at in.
template <class T>
T GetLittleEndian(const std::uint8_t* in) {
  using Bits = little_endian::BitsOf<T>;
  static_assert(std::is_arithmetic_v<T> && sizeof(Bits) == sizeof(T));
  Bits bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Bits>(Bits{in[i]} << (8 * i));
  return std::bit_cast<T>(bits);
}
