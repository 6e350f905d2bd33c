// Test entry shared by every suite: runs Qt headless (in the suites that
// create a Qt application) and gives each test process a private, writable
// runtime folder and drive C.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef VARELIUM_TEST_QT_APPLICATION
#include <QApplication>
#endif

int main(int argc, char** argv) {
  // Discovery and direct runs may come without the CTest environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No test reaches the sound card or a MIDI device unless it asks for it.
  setenv("VARELIUM_AUDIO", "null", 0);
  setenv("VARELIUM_MIDI", "null", 0);
  // Nor moves the real pointer or types into another program.
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 0);
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("varelium-test-" + std::to_string(getpid()));
  fs::create_directories(base / "runtime");
  fs::permissions(base / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", (base / "runtime").c_str(), 0);
  setenv("VARELIUM_DRIVE_C", (base / "drive_c").c_str(), 0);
#ifdef VARELIUM_TEST_QT_APPLICATION
  QApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(base, ec);
  return rc;
}
