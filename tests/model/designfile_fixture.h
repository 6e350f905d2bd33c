// Shared helpers of the design-model tests: the program's start values, byte
// access to design images and a private scratch folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "tests/support/file_bytes.h"

// A stand-in filter designer that leaves recognisable coefficients.
inline void FakeIirDesign(float* a, float* b, float ripple, float cutoff, std::int32_t poles,
                          std::int32_t highPass, std::int32_t chebyshev) {
  for (int i = 0; i < 25; ++i) {
    a[i] = cutoff + static_cast<float>(i);
    b[i] = static_cast<float>(highPass) - static_cast<float>(i);
  }
}

// What start-up leaves before any design is read: the main window's
// constructor, the window constructors, its first show and the canvas window.
inline void SetAllStartValues() {
  SetStartValuesTVareliumForm();
  SetStartValuesTGraphForm();
  SetStartValuesTTimeLineForm1();
  SetStartValuesTTimeLineForm2();
  SetFormShowDefaults(FakeIirDesign);
  Settings.WindowsVersionCode = 3;  // what the first show reads from the system here
  InitTerminalTable();
}

template <class T>
T ImageValue(const std::vector<std::uint8_t>& image, std::size_t offset) {
  std::uint8_t bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = image.at(offset + i);  // little-endian host
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

template <class T>
void PutImageValue(std::vector<std::uint8_t>& image, std::size_t offset, T value) {
  std::uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) image.at(offset + i) = bytes[i];
}

inline std::size_t RecordOffset(int record, std::size_t field) {
  return kTerminalTableOffset + kTerminalRecordBytes * static_cast<std::size_t>(record) + field;
}

inline std::size_t FieldAt(std::string_view name) { return DesignFieldOffset(name).value(); }

inline int ReadImage(const std::vector<std::uint8_t>& image) {
  return ReadDesignImage(image.data(), image.size());
}

// A folder of its own for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir()
      : path_(std::filesystem::temp_directory_path() /
              ("varelium-store-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int next_ = 0;
  std::filesystem::path path_;
};
