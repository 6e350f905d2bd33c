// The UDP link's costs on loopback: the turn time of encoding and sending one
// block (the pauses between packets take no time here, so what is measured
// is the stage's own work), and a receiver that takes blocks arriving at ten
// times the real pace (160 blocks a second) and must not lose one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "engine/NetworkPackets.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/net/UdpPort.h"
#include "platform/shell/fake_clock.h"

namespace {

// Windows with the UDP Input block on the canvas and the UDP port active.
class QuietHost : public QuietProgramWindows {
 public:
  QuietHost() { InstallProgramWindows(this); }
  ~QuietHost() override { InstallProgramWindows(nullptr); }
  bool BlockOnCanvas(BlockId block) override { return block == BlockId::UDPInput; }
  bool UdpPortActive() override { return true; }
};

float Inputs[8][256];

void SetUpDesign() {
  SetStartValuesTVareliumForm();
  InitTerminalTable();
  for (int c = 0; c < 8; ++c) {
    for (int k = 0; k < 256; ++k) Inputs[c][k] = static_cast<float>(c * 1000 + k);
    TerminalTable[ToInt(TerminalId::UDPOutput_In1) + c].InBuffer = Inputs[c];
  }
  RunState.EngineRunning = 1;
}

// A sender and a receiver on 127.0.0.1 that accept each other.
struct LoopbackPair {
  LoopbackPair() {
    sender.LocalHost = receiver.LocalHost = "127.0.0.1";
    sender.RemoteHost = receiver.RemoteHost = "127.0.0.1";
    sender.Active = true;
    receiver.RemotePort = sender.BoundPort();
    receiver.Active = true;
    sender.RemotePort = receiver.BoundPort();
  }
  platform::net::TUdpPort sender;
  platform::net::TUdpPort receiver;
};

void BM_EncodeAndSendUdpBlock(benchmark::State& state) {
  SetUpDesign();
  platform::FakeClock clock;
  platform::ScopedClockService guard(clock);
  QuietHost host;
  LoopbackPair pair;
  for (auto _ : state) {
    SendUdpBlock(pair.sender);
    state.PauseTiming();
    QCoreApplication::processEvents();  // the receiver drains its socket
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EncodeAndSendUdpBlock)->Unit(benchmark::kMicrosecond);

void BM_ReceiveSixteenHundredBlocksAtTenTimesThePace(benchmark::State& state) {
  SetUpDesign();
  platform::FakeClock clock;
  platform::ScopedClockService guard(clock);
  QuietHost host;
  LoopbackPair pair;
  int blocks = 0;
  pair.receiver.OnDataIn = [&](const std::uint8_t* data, int length) {
    ReceiveUdpDatagram(data, static_cast<std::size_t>(length));
    if (RunState.UdpBlockReady == 1) {
      ++blocks;
      RunState.UdpBlockReady = 0;
    }
  };
  constexpr int kBlocks = 1600;
  const auto period = std::chrono::microseconds(6250);
  for (auto _ : state) {
    blocks = 0;
    auto next = std::chrono::steady_clock::now();
    for (int b = 0; b < kBlocks; ++b) {
      SendUdpBlock(pair.sender);
      next += period;
      while (std::chrono::steady_clock::now() < next) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents();
  }
  state.counters["blocks_received"] = blocks;
  state.counters["blocks_lost"] = kBlocks - blocks;
}
BENCHMARK(BM_ReceiveSixteenHundredBlocksAtTenTimesThePace)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
