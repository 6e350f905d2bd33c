// A data-file panel stand-in that records what the panel shows, and helpers
// for the data-file tests: a scratch folder, raw file bytes, little-endian
// words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataFilePanel.h"
#include "tests/support/file_bytes.h"

class FakeDataFileView : public DataFilePanelView {
 public:
  struct Box {
    std::string Text;
    std::string Caption;
  };
  std::vector<std::string> StatusLines;
  std::vector<Box> Boxes;
  DataFileMode Mode = DataFileMode::Stop;
  bool Counting = false;
  int Zeroed = 0;

  void AddStatusLine(const char* text) override { StatusLines.emplace_back(text); }
  void ShowMessageBox(const char* text, const char* caption) override {
    Boxes.push_back({text, caption});
  }
  void ShowDataFileMode(DataFileMode mode) override { Mode = mode; }
  void SetDataFileCounting(bool counting) override { Counting = counting; }
  void ZeroDataFileCounter() override { ++Zeroed; }
};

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
