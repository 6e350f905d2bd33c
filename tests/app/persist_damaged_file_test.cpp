// A damaged design file, at start and through Load Design: the program comes
// up about as quickly as with a sound design, with every window small enough
// to draw and reachable by its title bar, its memory stays small, and it
// closes with its exit save.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowRegistry.h"
#include "persist_fixture.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"
#include "tests/support/peak_memory.h"

// Freed images wait in the address sanitizer's quarantine (256 MB by default)
// and would count as memory the program holds; a small one keeps the
// measure to what the program itself keeps.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

using test_support::PeakResidentMegabytes;

class DamagedFileTest : public PersistTest {
 protected:
  // Every window of the program: no bigger than 4096 or the largest
  // screen, its drawing surface no bigger either, and its title bar at least
  // partly on a screen. (The memory measure shows they are far smaller.)
  static void ExpectEveryWindowWithinReach(const char* when) {
    SCOPED_TRACE(when);
    int maxWidth = 4096, maxHeight = 4096;
    for (const QScreen* s : QGuiApplication::screens()) {
      maxWidth = std::max(maxWidth, s->geometry().width());
      maxHeight = std::max(maxHeight, s->geometry().height());
    }
    for (const LayoutWindowEntry& entry : kLayoutWindows) {
      const TForm* window = WindowAtLayoutIndex(entry.Index);
      ASSERT_NE(window, nullptr) << entry.Index;
      SCOPED_TRACE(entry.Index);
      EXPECT_LE(window->Width, maxWidth);
      EXPECT_LE(window->Height, maxHeight);
      EXPECT_LE(window->Surface()->Image().width(), maxWidth);
      EXPECT_LE(window->Surface()->Image().height(), maxHeight);
      const QRect titleBar(window->Left, window->Top, window->Width, 19);
      bool onScreen = false;
      for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->geometry().intersects(titleBar);
      EXPECT_TRUE(onScreen) << window->Left << ", " << window->Top;
    }
  }

  // Pumps events until the start-up load has run; the processor time it
  // took in milliseconds. The wait for the start timer sleeps between polls,
  // so that only the program's own work is counted, not this loop's
  // spinning.
  static long StartupLoadTime() {
    const long before = ProcessorMilliseconds();
    QElapsedTimer clock;
    clock.start();
    while (VareliumForm->StartTimer->Enabled && clock.elapsed() < 20000) {
      Application->ProcessMessages();
      QThread::msleep(2);
    }
    Application->ProcessMessages();
    return ProcessorMilliseconds() - before;
  }
  // Loads a design file through Load Design; the processor time it took in
  // milliseconds.
  static long LoadDesignTime(const char* name, const std::vector<std::uint8_t>& bytes) {
    const std::string chosen = HostPath((std::string("C:\\Varelium\\") + name).c_str());
    WriteBytes(chosen, bytes);
    Doubles().FileDialogs.answers.push_back(chosen);
    const long before = ProcessorMilliseconds();
    VareliumForm->LoadDesign1Click(nullptr);
    for (int i = 0; i < 5; ++i) Application->ProcessMessages();
    return ProcessorMilliseconds() - before;
  }
  static long ProcessorMilliseconds() { return long(std::clock()) * 1000 / CLOCKS_PER_SEC; }
};

// 438,793 bytes of noise, the size of a design file.
std::vector<std::uint8_t> RandomBytes() {
  std::mt19937 generator(20260117);
  std::vector<std::uint8_t> bytes(DesignFileSize);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

// A sound design whose every window is shown at the given place and size.
std::vector<std::uint8_t> EveryWindowAt(int left, int top, int width, int height) {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    Layout.LayoutVisible[entry.Index] = 1;
    Layout.LayoutTop[entry.Index] = top;
    Layout.LayoutLeft[entry.Index] = left;
    Layout.LayoutHeight[entry.Index] = height;
    Layout.LayoutWidth[entry.Index] = width;
  }
  std::vector<std::uint8_t> image = EncodeDesignImage();
  Layout = LayoutTables{};
  return image;
}

// Every window as large as a file can hold, far above and left of any screen.
std::vector<std::uint8_t> HugeFarWindows() { return EveryWindowAt(-31000, -32000, 32761, 32742); }

// The processor time of each load of a damaged file is judged against that
// of a sound design showing every window at the largest size a window takes,
// measured in the same process from the same start (every window small), so
// a busy machine, which slows both alike, does not count against them.
TEST_F(DamagedFileTest, ComesUpWithinReachAtStartAndThroughLoadDesignAndCloses) {
  const long startedWith = PeakResidentMegabytes();
  WriteBytes(HostPath(kStartupPath), RandomBytes());
  const long startup = StartupLoadTime();
  EXPECT_TRUE(VareliumForm->Visible);
  ExpectEveryWindowWithinReach("at start");

  const std::vector<std::uint8_t> small = EveryWindowAt(40, 40, 200, 150);
  std::vector<std::pair<const char*, long>> loads = {{"start-up", startup}};
  for (const auto& [name, bytes] :
       {std::pair{"noise.cfg", RandomBytes()}, std::pair{"huge.cfg", HugeFarWindows()}}) {
    LoadDesignTime("small.cfg", small);
    loads.emplace_back(name, LoadDesignTime(name, bytes));
    EXPECT_TRUE(VareliumForm->Visible) << name;
    ExpectEveryWindowWithinReach(name);
  }
  // The sanitizers' own bookkeeping is part of the started program's
  // memory; what the damaged files add must stay small.
  EXPECT_LT(PeakResidentMegabytes() - startedWith, 200) << "started with " << startedWith;

  LoadDesignTime("small.cfg", small);
  const long largest = LoadDesignTime("largest.cfg", EveryWindowAt(0, 0, 4096, 4096));
  for (const auto& [name, milliseconds] : loads) {
    EXPECT_LE(milliseconds, 3 * largest) << name << " against " << largest << " ms";
  }

  VareliumForm->Close();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)).size(), DesignFileSize);
}

}  // namespace
