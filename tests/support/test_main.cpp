// Test entry shared by every suite: runs Qt headless (in the suites that
// create a Qt application), gives each test process a private, writable
// temporary and runtime folder, and starts each test from the same settings
// whatever the calling shell holds: a drive C of its own in a fresh folder,
// the virtual sound and MIDI devices, no synthetic input, and the program's
// state at its start values, so the tests of a suite can share a process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#ifdef VARELIUM_TEST_QT_APPLICATION
#include <QApplication>
#endif

// Generated for each suite: calls the state resets of the libraries it links.
void ResetProgramState();

namespace {

namespace fs = std::filesystem;

// The program's variables as every test starts with them; a test that needs
// another device or drive sets its own.
void SetProgramDefaults(const fs::path& driveC) {
  // No test reaches the sound card or a MIDI device unless it asks for it.
  setenv("VARELIUM_AUDIO", "null", 1);
  setenv("VARELIUM_MIDI", "null", 1);
  // Nor moves the real pointer or types into another program.
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 1);
  setenv("VARELIUM_DRIVE_C", driveC.c_str(), 1);
}

// Before each test: the defaults again, a drive C no earlier test of this
// process has written to, and the program's state as at its start.
class FreshSettingsPerTest : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshSettingsPerTest(fs::path base) : base_(std::move(base)) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    SetProgramDefaults(base_ / ("drive_c_" + std::to_string(++tests_)));
    ResetProgramState();
  }

 private:
  fs::path base_;
  int tests_ = 0;
};

// A child that a death test started by running this program again: it
// keeps the settings its parent test made.
bool IsDeathTestChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Discovery and direct runs may come without the CTest environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const bool deathTestChild = IsDeathTestChild(argc, argv);
  fs::path base;
  if (!deathTestChild) {
    std::string folder = (fs::temp_directory_path() / "varelium-test-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::perror("cannot make the test folder");
      return 1;
    }
    base = folder;
    // Files a test keeps in the temporary folder are its own, even under
    // fixed names, and go with the folder.
    fs::create_directories(base / "tmp");
    setenv("TMPDIR", (base / "tmp").c_str(), 1);
    fs::create_directories(base / "runtime");
    fs::permissions(base / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", (base / "runtime").c_str(), 0);
    SetProgramDefaults(base / "drive_c");
  }
#ifdef VARELIUM_TEST_QT_APPLICATION
  QApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  if (!deathTestChild) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest(base));
  }
  int rc = RUN_ALL_TESTS();
  // A filter of whole names that names no test (a misspelt name in the
  // build's lists of tests that run apart) fails rather than passing with
  // nothing run.
  const std::string filter = GTEST_FLAG_GET(filter);
  if (rc == 0 && !deathTestChild && !GTEST_FLAG_GET(list_tests) &&
      filter.find('*') == std::string::npos &&
      ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matches the filter\n");
    rc = 1;
  }
  if (!deathTestChild) {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  return rc;
}
