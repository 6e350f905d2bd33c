// The data-file tests' window stand-in, which records what the panel shows,
// and helpers for the tests: a scratch folder, raw file bytes, little-endian
// words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataFileRecorder.h"
#include "tests/engine/run_fake_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/installed_windows.h"

inline std::filesystem::path ScratchFolder() {
  auto dir = std::filesystem::temp_directory_path() /
             ("varelium_datafile_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

inline void AppendFloat(std::vector<std::uint8_t>& bytes, float value) {
  std::uint32_t word;
  std::memcpy(&word, &value, 4);
  AppendWord(bytes, word);
}

inline std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return w;
}
