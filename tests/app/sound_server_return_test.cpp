// The sound server comes and goes around the program, as after a suspend or
// an update: the test runs a PulseAudio server of its own that it starts
// late, kills during a run and starts again. The first RUN once the server
// is back runs, and the built-in synthesizer's note comes back through the
// sink's monitor, which the run itself captures, with the instrument the
// channel had.
#include <dirent.h>
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/sound_font.h"
#include "program_fixture.h"
#include "tests/support/private_pulse_server.h"

namespace {

using namespace soundcheck;

constexpr int kFrames = 2756;  // one capture buffer
constexpr char kNoSound[] = "MIDI output device 0 cannot be heard: no sound playback device";
// Note 72 of the Recorder (program 74) of the General MIDI font.
constexpr double kNoteHz = 524.2;

// What one run did: its status lines and the sound it captured from the
// sink's monitor.
struct Heard {
  std::vector<std::string> lines;
  std::vector<float> sound;
};

// The program on the sound card with the built-in synthesizer, on a server
// of the test's own that is not running when the program starts.
class SoundServerReturnTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (platform::midi::findSoundFont().empty())
      GTEST_SKIP() << "no General MIDI sound font (tools/install-deps installs timgm6mb-soundfont)";
    server.UseInThisProcess();
    setenv("VARELIUM_MIDI", "synth", 1);
    RecordMidi = false;
    SoundCard = true;
    ProgramTest::SetUp();
    FinishStartupLoad();
  }
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }

  // The MIDI block with voice 1A on note 72 in amplitude mode, driven by a
  // steady reward of `reward`.
  void PlaceMidiVoice(float reward) {
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->MidiSound1Click(nullptr);
    ASSERT_EQ(Settings.MIDIOutActive, 1);
    Settings.MIDIOutEnable[0] = 1;
    Settings.MIDIOutMode[0] = 2;
    Settings.MIDIOutNote[0] = 72;
    SetReward(reward);
  }
  void SetReward(float value) {
    std::fill(reward.begin(), reward.end(), value);
    TerminalTable[ToInt(TerminalId::MIDIOut_In1)].InBuffer = reward.data();
  }

  // A RUN of `blocks` captured blocks (the run is stopped after them, or
  // after 10 s), with `during` called on the first block from `at`.
  Heard Run(int blocks, int at = -1, const std::function<void()>& during = {}) {
    VareliumForm->ClrMsgBtnClick(nullptr);
    Heard heard;
    std::vector<float> last;
    int seen = 0;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
      std::vector<float> block(Input.InputSamplesLeft, Input.InputSamplesLeft + kFrames);
      if (block == last || RunState.EngineRunning != 1) return;
      heard.sound.insert(heard.sound.end(), block.begin(), block.end());
      last = std::move(block);
      if (++seen == at && during) during();
      if (seen >= blocks && RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
    });
    sampler.start(2);
    // This run's own limit: it must not stop a later run.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
      if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
    });
    limit.start(10000);
    VareliumForm->StartBtnClick(nullptr);
    sampler.stop();
    heard.lines = StatusLines();
    return heard;
  }

  // The captured sound between `from` and `to` seconds after the first block
  // in which the note is loud.
  static std::vector<float> NoteBetween(const std::vector<float>& sound, double from, double to) {
    const auto loud = std::find_if(sound.begin(), sound.end(), [](float v) { return v > 300; });
    const auto start = static_cast<std::size_t>(loud - sound.begin());
    const auto a = start + static_cast<std::size_t>(from * 44100);
    const auto b = start + static_cast<std::size_t>(to * 44100);
    if (loud == sound.end() || b > sound.size()) return {};
    return std::vector<float>(sound.begin() + a, sound.begin() + b);
  }

  // The note of voice 1A sounds at its pitch and holds, as the Recorder
  // holds a key (a piano, the program of a channel never set, would have
  // died away to a tenth within two seconds).
  static void ExpectTheHeldNote(const Heard& heard) {
    const std::vector<float> early = NoteBetween(heard.sound, 0.2, 0.7);
    const std::vector<float> late = NoteBetween(heard.sound, 1.7, 2.2);
    ASSERT_FALSE(late.empty()) << "no note in " << heard.sound.size() / kFrames << " blocks";
    EXPECT_NEAR(PeakFrequency(early, 500, 550, 0.2), kNoteHz, 2);
    EXPECT_GT(Rms(early), 300);
    EXPECT_GE(Rms(late), Rms(early) / 2);
    std::cout << "heard: " << PeakFrequency(early, 500, 550, 0.2) << " Hz, rms " << Rms(early)
              << " at 0.2-0.7 s, " << Rms(late) << " at 1.7-2.2 s; status list:";
    for (const std::string& line : heard.lines) std::cout << " \"" << line << "\"";
    std::cout << "\n";
  }

  // The process's resident memory in kB.
  static long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
    return 0;
  }

  static int Threads() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
      while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
      closedir(d);
    }
    return n;
  }

  PrivatePulseServer server{false};
  std::vector<float> reward = std::vector<float>(kIdleInputBufferLength, 0.0f);
};

TEST_F(SoundServerReturnTest, AServerStartedAfterTheProgramPlaysTheSynthesizerAtTheFirstRun) {
  // No server at the start: the status list says once that MIDI is silent,
  // although the start-up opened the output several times.
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{kNoSound}));
  ASSERT_TRUE(server.Start()) << server.Problem();
  PlaceMidiVoice(60.0f);

  const Heard heard = Run(48);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"Running", "Stopped"}));
  ExpectTheHeldNote(heard);
}

TEST_F(SoundServerReturnTest, AfterTheServerDiedInARunTheNextRunPlaysTheNoteWithItsInstrument) {
  ASSERT_TRUE(server.Start()) << server.Problem();
  PlaceMidiVoice(60.0f);
  ExpectTheHeldNote(Run(48));

  // The server dies in the middle of a run: the run stops and says why.
  const Heard lost = Run(1000, 8, [this] { server.Kill(); });
  constexpr char kReason[] = "capture stream ended: the sound server or the sound card is gone";
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text,
            std::string("Error starting the input wave device\n") + kReason);
  EXPECT_EQ(lost.lines, (std::vector<std::string>{"Running", kReason, "Stopped"}));

  // It is back: RUN runs, and the note, struck anew, sounds with the
  // instrument the channel had before.
  ASSERT_TRUE(server.Start()) << server.Problem();
  SetReward(70.0f);
  const Heard back = Run(48);
  EXPECT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(back.lines, (std::vector<std::string>{"Running", "Stopped"}));
  ExpectTheHeldNote(back);
}

TEST_F(SoundServerReturnTest,
       TenDeathsAndReturnsBetweenRunsLeaveEveryRunPlayingAndNoThreadsBehind) {
  ASSERT_TRUE(server.Start()) << server.Problem();
  PlaceMidiVoice(60.0f);
  ExpectTheHeldNote(Run(48));
  const int threads = Threads();
  std::cout << "after the first run: " << threads << " threads, " << ResidentKb() << " kB\n";

  for (int cycle = 0; cycle < 10; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    server.Kill();
    // A RUN while the server is away fails with the output's message, the
    // sound layer's reason and how to run without a sound card.
    const std::size_t boxes = Doubles().MessageBoxes.calls.size();
    const Heard away = Run(4);
    ASSERT_EQ(Doubles().MessageBoxes.calls.size(), boxes + 1);
    EXPECT_TRUE(Doubles().MessageBoxes.calls.back().text.starts_with(
        "Could not handle the output WAVE format\n"));
    ASSERT_EQ(away.lines.size(), 3u);
    EXPECT_TRUE(away.lines[1].ends_with("; to run without a sound card, set VARELIUM_AUDIO=null"))
        << away.lines[1];

    ASSERT_TRUE(server.Start()) << server.Problem();
    SetReward(cycle % 2 == 0 ? 61.0f : 60.0f);  // struck anew at every run
    const Heard back = Run(40);
    EXPECT_EQ(Doubles().MessageBoxes.calls.size(), boxes + 1);
    EXPECT_EQ(back.lines, (std::vector<std::string>{"Running", "Stopped"}));
    const std::vector<float> note = NoteBetween(back.sound, 0.2, 0.7);
    ASSERT_FALSE(note.empty()) << "no note after return " << cycle;
    EXPECT_NEAR(PeakFrequency(note, 500, 550, 0.2), kNoteHz, 2);
    std::cout << "return " << cycle + 1 << ": " << Threads() << " threads, " << ResidentKb()
              << " kB, note at " << PeakFrequency(note, 500, 550, 0.2) << " Hz\n";
  }
  // The sound threads of the dead servers have all ended.
  PumpUntil([&] { return Threads() <= threads; });
  EXPECT_LE(Threads(), threads);
}

}  // namespace
