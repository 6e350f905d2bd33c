// A started program for the main window's tests: every modal or outside
// service answered by a recording double, the platform initialised and the
// program's windows created as the program entry creates them (without its
// pause and message loop). Each test runs in its own process, so each starts
// from a fresh program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "platform/mm/recording_midi_device.h"
#include "platform/shell/fake_clock.h"
#include "platform/shell/shell_execute.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Services.h"

// The doubles live as long as the process: the windows may still reach them
// while they are destroyed at exit.
struct ProgramDoubles {
  RecordingMessageBoxes MessageBoxes;
  RecordingClipboard Clipboard;
  RecordingFileDialogs FileDialogs;
  platform::RecordingShellOpener ShellOpener;
  platform::FakeClock Clock;
  // Absent where the program plays to the device VARELIUM_MIDI chooses.
  std::optional<platform::RecordingMidiDevice> Midi;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Installs the doubles and starts the program once per process.
  void SetUp() override;

  static ProgramDoubles& Doubles();
  // False: the program's MIDI output reaches the device VARELIUM_MIDI
  // chooses instead of a recording one. Read when the doubles are made (the
  // first Doubles() of the process).
  static inline bool RecordMidi = true;
  // True: the program plays on the sound card (VARELIUM_AUDIO unset) from
  // its start, instead of the virtual one.
  static inline bool SoundCard = false;
  // Pumps events for the given real time: for a test that shows that
  // nothing happens within a span.
  static void PumpFor(std::chrono::milliseconds duration);
  // Pumps events until `done` holds or `limit` has passed; returns `done`'s
  // last answer. For a test that waits for an event.
  static bool PumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Pumps events until the start-up load (the first tick of the start
  // timer) has run, so that it cannot hide blocks a test has put on the
  // canvas meanwhile.
  static void FinishStartupLoad();
  // Stops the run the next RUN starts once `arrived` holds (looked at every
  // 5 ms while the run pumps its events), or after 10 s: a run whose
  // devices take their time to open still gets to what the test waits for.
  static void StopTheNextRunWhen(std::function<bool()> arrived);
  // Presses RUN and STOP once `turns` more blocks have been run.
  static void RunTurns(int turns);
  // The status list's lines.
  static std::vector<std::string> StatusLines();
  // A program path on drive C as a host path ("C:\Varelium\x" -> ...).
  static std::string HostPath(const char* programPath);
  // A wire from terminal `output` to terminal `input` in the terminal table,
  // as a drop on the canvas records it (no wire points, nothing drawn).
  static void Wire(int output, int input);

 public:
  // The windows the program refreshed after a design load, by global name,
  // in the order of their refreshes since the program started.
  static std::vector<std::string>& RefreshedWindows();
  // How often the window of this global name was refreshed.
  static int RefreshCount(const std::string& global);
};
