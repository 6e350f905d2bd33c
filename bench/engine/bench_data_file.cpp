// The cost of recording one block of eight channels at 4096 samples/s (256
// samples per row) to a data file on disk: the frame's record step of one
// turn. The file starts over every 4096 blocks so it stays small.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/DataFileRecorder.h"
#include "model/SettingsStore.h"

namespace {

void BM_RecordEightRowsAt4096(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "varelium_bench_record.vlm").string();
  Settings.SourceType = 8;
  Settings.BlockSize = 256;
  static float rows[8][256];
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 256; ++i) rows[r][i] = static_cast<float>(r * 1000 + i) + 0.25f;
  float* channels[8];
  for (int r = 0; r < 8; ++r) channels[r] = rows[r];

  // No windows are installed: the panel shows nothing.
  auto restart = [&] {
    BeginSaveData();
    OpenRecordFile(path);
    RecordDataFile();
  };
  restart();
  int blocks = 0;
  for (auto _ : state) {
    ExchangeSourceBlockWithDataFile(channels, 8, 256);
    if (++blocks == 4096) {
      state.PauseTiming();
      restart();
      blocks = 0;
      state.ResumeTiming();
    }
  }
  if (DataFiles.RecordFileOpen != 1) state.SkipWithError("the recording stopped");
  CloseDataFiles();
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordEightRowsAt4096)->Unit(benchmark::kMicrosecond);

}  // namespace
