// One turn of the heaviest design through the program's own windows
// (offscreen): a four-carrier stereo AM unit at 4096 samples/s, all 52
// processing blocks wired in two chains, and the 17 display windows' blocks
// on the canvas (four spectra, four waterfalls, two scopes, the chart, four
// bar meters and two frequency counters). A turn is the run's turn with the
// capture buffer already complete, then the pump of events that the run's
// wait makes, in which the windows repaint. Measured with every display
// window shown and with none shown; the time is the GUI thread's (the CPU
// column) and every allocation made on it is counted, Qt's included.
//
// With the windows shown, every turn also runs the floor (plain_widget_floor.h)
// in the same process, outside the timed part: "floor_ms" is its GUI-thread
// CPU time per turn, "program_ms" the program's turn measured the same way and
// "vs_floor" their ratio. The platform is offscreen unless QT_QPA_PLATFORM
// names another (xcb with DISPLAY set measures the flush to an X server too).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "bench/program/plain_widget_floor.h"
#include "bench/support/allocation_count.h"
#include "bench/support/run_devices.h"
#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/EvaluationLevels.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SoundDevices.h"
#include "model/BlockTypeTable.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Timer.h"
#include "tests/support/terminal_wiring.h"

namespace {

constexpr int kFrames = 2756;
constexpr int kCaptures = 16;  // one second of captures, fed in turn

using test_support::WireTerminals;

std::vector<int> OutputsOf(BlockId block) {
  std::vector<int> outputs;
  for (const PinSlot& pin : BlockTypeOf(block).Pins)
    if (!pin.IsInput) outputs.push_back(ToInt(pin.Terminal));
  return outputs;
}

std::vector<int> InputsOf(BlockId block) {
  std::vector<int> inputs;
  for (const PinSlot& pin : BlockTypeOf(block).Pins)
    if (pin.IsInput) inputs.push_back(ToInt(pin.Terminal));
  return inputs;
}

constexpr BlockId kDisplayBlocks[] = {
    BlockId::Scope1,     BlockId::Scope2,     BlockId::FFT1,       BlockId::FFT2,
    BlockId::FFT3,       BlockId::FFT4,       BlockId::Chart,      BlockId::Bars1,
    BlockId::Bars2,      BlockId::Bars3,      BlockId::Bars4,      BlockId::Waterfall1,
    BlockId::Waterfall2, BlockId::Waterfall3, BlockId::Waterfall4, BlockId::FreqCntr1,
    BlockId::FreqCntr2,
};

std::vector<TForm*> DisplayWindows() {
  return {TimeLineForm1, TimeLineForm2,  SpectrumForm1,  SpectrumForm2,  SpectrumForm3,
          SpectrumForm4, GraphForm,      BarsForm1,      BarsForm2,      BarsForm3,
          BarsForm4,     WaterfallForm1, WaterfallForm2, WaterfallForm3, WaterfallForm4,
          FreqCntrForm1, FreqCntrForm2};
}

// The program with the design on its canvas, once per process.
void StartProgram() {
  static bool started = false;
  if (started) return;
  started = true;
  static QTemporaryDir drive;
  setenv("VARELIUM_DRIVE_C", drive.path().toUtf8().constData(), 1);
  static RecordingMessageBoxes boxes;
  static RecordingClipboard clipboard;
  static RecordingFileDialogs dialogs;
  Service<MessageBoxService>::Replace(&boxes);
  Service<ClipboardService>::Replace(&clipboard);
  Service<FileDialogService>::Replace(&dialogs);
  InitializeProgram();
  CreateProgramWindows();
  // The start-up load runs first, so it does not take the blocks away.
  while (VareliumForm->StartTimer->Enabled) QCoreApplication::processEvents();

  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::FourChanAMStereo, nullptr);
  for (const RunOrderEntry& entry : BlockRunOrder())
    VareliumForm->InsertBlock(entry.Block, nullptr);
  for (BlockId block : kDisplayBlocks) VareliumForm->InsertBlock(block, nullptr);

  // Two chains of 26 blocks: each block's first input takes the output of
  // the one before it, its other inputs the unit's channels.
  const std::vector<int> source = OutputsOf(BlockId::FourChanAMStereo);
  std::vector<int> processed;
  int previous = source[0];
  int n = 0;
  for (const RunOrderEntry& entry : BlockRunOrder()) {
    if (n++ % 26 == 0) previous = source[0];
    const std::vector<int> inputs = InputsOf(entry.Block);
    for (size_t i = 0; i < inputs.size(); ++i)
      WireTerminals(i == 0 ? previous : source[i % source.size()], inputs[i]);
    previous = OutputsOf(entry.Block)[0];
    processed.push_back(previous);
  }
  // The displays show the processed signals, the source's channels between.
  size_t next = 0;
  for (BlockId block : kDisplayBlocks)
    for (int input : InputsOf(block)) {
      WireTerminals(
          next % 3 == 2 ? source[next % source.size()] : processed[next % processed.size()], input);
      ++next;
    }
  VareliumForm->Visible = true;
  DesignForm->Visible = false;
  for (int k = 0; k < 8; ++k) {
    Settings.Scope[1].Enable[k] = Settings.Scope[2].Enable[k] = Settings.ChartEnable[k] = 1;
    Settings.Scope[1].Offset[k] = Settings.Scope[2].Offset[k] = 5 * k + 1;
  }
  Settings.Scope[1].TimeScale = Settings.Scope[2].TimeScale = Settings.ChartTimeScale = 1;
  for (int w = 1; w <= 4; ++w) {
    SpectralEntries s = SpectrumEntries(w), f = WaterfallEntries(w);
    s.Enable[0] = s.Enable[1] = f.Enable[0] = f.Enable[1] = 1;
  }
  Settings.SourceType = ToInt(BlockId::FourChanAMStereo);
  Settings.StereoInput = 1;
  StoreCaptureFormat(Settings,
                     CaptureFormatFor(2, Derived.WaveInSampleRate, Settings.InputBufferFrames));
  Settings.BlockSize = 256;
  Settings.SampleRate = 4096.0f;
}

// A second of captures: carriers whose amplitudes swing at 10 and 3 Hz, so
// every display has something new to show each turn.
std::vector<std::vector<std::int16_t>> Captures() {
  std::vector<std::vector<std::int16_t>> captures(kCaptures);
  for (int c = 0; c < kCaptures; ++c) {
    captures[c].resize(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
      const double t = (c * kFrames + i) / 44100.0;
      const double a = 1 + 0.5 * std::sin(2 * std::numbers::pi * 10 * t);
      const double b = 1 + 0.5 * std::sin(2 * std::numbers::pi * 3 * t);
      captures[c][2 * i] =
          static_cast<std::int16_t>(a * 4000 * std::sin(2 * std::numbers::pi * 8192 * t) +
                                    b * 3000 * std::sin(2 * std::numbers::pi * 16384 * t));
      captures[c][2 * i + 1] =
          static_cast<std::int16_t>(b * 4000 * std::sin(2 * std::numbers::pi * 4096 * t) +
                                    a * 3000 * std::sin(2 * std::numbers::pi * 12288 * t));
    }
  }
  return captures;
}

void BM_HeaviestDesignTurn(benchmark::State& state) {
  const bool shown = state.range(0) != 0;
  state.SetLabel(shown ? "all 17 display windows shown" : "no display window shown");
  StartProgram();
  for (TForm* window : DisplayWindows()) window->Visible = shown;
  QCoreApplication::processEvents();

  platform::ScriptedWaveDevice device;
  const std::vector<std::vector<std::int16_t>> captures = Captures();
  bench_support::ArmDevicesForTurns();

  int capture = 0;
  // The card completes this turn's capture before the turn waits for it.
  const auto completeCapture = [&] {
    device.completePlayback(2);
    device.clearPlayed();
    device.completeCapture(captures[capture]);
    capture = (capture + 1) % kCaptures;
  };
  const auto turn = [] {
    RunTurn();
    QCoreApplication::processEvents();
  };
  // Two seconds of turns first: every window has drawn and every text has
  // been shown.
  for (int i = 0; i < 2 * kCaptures; ++i) {
    completeCapture();
    turn();
  }

  // The floor's widgets take the display windows' sizes and places.
  bench_support::PlainWidgetFloor floor;
  if (shown) {
    std::vector<QRect> places;
    for (TForm* window : DisplayWindows())
      places.emplace_back(window->Left, window->Top, window->Width, window->Height);
    floor.Show(places);
    for (int i = 0; i < 4; ++i) floor.Turn();
  }
  double floorSeconds = 0, programSeconds = 0;

  bench::StartCounting();
  for (auto _ : state) {
    state.PauseTiming();
    bench::CountingAllocations = false;
    if (shown) floorSeconds += floor.Turn();
    completeCapture();
    bench::CountingAllocations = true;
    state.ResumeTiming();
    const double start = bench_support::ThreadSeconds();
    turn();
    programSeconds += bench_support::ThreadSeconds() - start;
  }
  bench::StopCounting();
  bench::ReportAllocations(state);
  const double turns = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["program_ms"] = 1e3 * programSeconds / turns;
  if (shown) {
    state.counters["floor_ms"] = 1e3 * floorSeconds / turns;
    state.counters["vs_floor"] = floorSeconds > 0 ? programSeconds / floorSeconds : 0;
  }
  floor.Hide();

  RunState.StopRequested = 1;
  RunState.EngineRunning = 0;
  CloseSoundDevices();
  for (TForm* window : DisplayWindows()) window->Visible = false;
}
BENCHMARK(BM_HeaviestDesignTurn)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
