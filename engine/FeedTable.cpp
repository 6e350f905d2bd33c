#include "engine/FeedTable.h"

#include <array>

#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "engine/RunHost.h"
#include "engine/RunLoop.h"
#include "engine/Stages.h"
#include "engine/StagesCallLog.h"

namespace {

using B = BlockId;
using G = FeedGuard;
using M = FeedMode;
using St = SettingsStore;

}  // namespace

// clang-format off
const FeedRow FeedTable[FeedCount] = {
  // operation                       block           guard             run switch          mode           inputs
  {"TTimeLineForm1::DrawScope",      B::Scope1,      G::OnCanvas,      &St::Scope1Run,     M::One,        8, {151, 152, 153, 154, 155, 156, 157, 158}},
  {"TTimeLineForm2::DrawScope",      B::Scope2,      G::OnCanvas,      &St::Scope2Run,     M::One,        8, {159, 160, 161, 162, 163, 164, 165, 166}},
  {"TSpectrumForm1::DrawSpectrum",   B::FFT1,        G::WindowVisible, &St::FFT1Run,       M::Modulation, 2, {135, 136}},
  {"TSpectrumForm2::DrawSpectrum",   B::FFT2,        G::WindowVisible, &St::FFT2Run,       M::Modulation, 2, {137, 138}},
  {"TSpectrumForm3::DrawSpectrum",   B::FFT3,        G::WindowVisible, &St::FFT3Run,       M::Modulation, 2, {139, 140}},
  {"TSpectrumForm4::DrawSpectrum",   B::FFT4,        G::WindowVisible, &St::FFT4Run,       M::Modulation, 2, {141, 142}},
  {"TGraphForm::DrawChart",          B::Chart,       G::WindowVisible, &St::ChartRun,      M::Modulation, 8, {167, 168, 169, 170, 171, 172, 173, 174}},
  {"TBarsForm1::UpdateBars",         B::Bars1,       G::WindowVisible, nullptr,            M::None,       2, {191, 192}},
  {"TBarsForm2::UpdateBars",         B::Bars2,       G::WindowVisible, nullptr,            M::None,       2, {193, 194}},
  {"TBarsForm3::UpdateBars",         B::Bars3,       G::WindowVisible, nullptr,            M::None,       4, {195, 196, 197, 198}},
  {"TBarsForm4::UpdateBars",         B::Bars4,       G::WindowVisible, nullptr,            M::None,       4, {199, 200, 201, 202}},
  {"TWaterfallForm1::DrawWaterfall", B::Waterfall1,  G::WindowVisible, &St::Waterfall1Run, M::Modulation, 2, {143, 144}},
  {"TWaterfallForm2::DrawWaterfall", B::Waterfall2,  G::WindowVisible, &St::Waterfall2Run, M::Modulation, 2, {145, 146}},
  {"TWaterfallForm3::DrawWaterfall", B::Waterfall3,  G::WindowVisible, &St::Waterfall3Run, M::Modulation, 2, {147, 148}},
  {"TWaterfallForm4::DrawWaterfall", B::Waterfall4,  G::WindowVisible, &St::Waterfall4Run, M::Modulation, 2, {149, 150}},
  {"RunFreqCntrBlock",               B::FreqCntr1,   G::OnCanvas,      nullptr,            M::None,       1, {259}},
  {"RunFreqCntrBlock",               B::FreqCntr2,   G::OnCanvas,      nullptr,            M::None,       1, {260}},
  {"TEyeCursorForm::ProcessBlock",   B::EyeCursor,   G::WindowVisible, &St::EyeCursorRun,  M::Modulation, 2, {203, 204}},
  {"TEEGCursorForm::ProcessBlock",   B::EEGCursor,   G::WindowVisible, nullptr,            M::Modulation, 4, {205, 206, 213, 214}},
  {"TVoiceCursorForm::ProcessBlock", B::VoiceCursor, G::WindowVisible, nullptr,            M::None,       2, {269, 270}},
};
// clang-format on

namespace {

constexpr int FreqCntr1Row = 15;
constexpr int FreqCntr2Row = 16;

// Stand-in of a window's feed: records the call with its arguments.
void RecordFeed(const FeedCall& call) {
  if (!StageLog.Enabled) return;
  StageCall entry{};
  entry.Name = call.Row->Operation;
  entry.Instance = call.Index + 1;
  entry.Mode = call.Mode;
  entry.BlockSize = call.BlockSize;
  entry.InputCount = call.InputCount;
  for (int i = 0; i < call.InputCount; ++i) entry.Inputs[i] = call.Inputs[i];
  StageLog.Record(entry);
}

void FeedFreqCntr1(const FeedCall&) { RunFreqCntrBlock(1); }
void FeedFreqCntr2(const FeedCall&) { RunFreqCntrBlock(2); }

FeedOperation StandInFor(int index) {
  if (index == FreqCntr1Row) return FeedFreqCntr1;
  if (index == FreqCntr2Row) return FeedFreqCntr2;
  return RecordFeed;
}

std::array<FeedOperation, FeedCount> Operations = [] {
  std::array<FeedOperation, FeedCount> operations{};
  for (int i = 0; i < FeedCount; ++i) operations[i] = StandInFor(i);
  return operations;
}();

bool GuardPasses(RunHost& host, const FeedRow& row) {
  const bool shown =
      row.Guard == G::OnCanvas ? host.BlockOnCanvas(row.Block) : host.BlockWindowVisible(row.Block);
  return shown && (row.RunSwitch == nullptr || Settings.*row.RunSwitch == 1);
}

}  // namespace

void SetFeedOperation(int index, FeedOperation operation) {
  if (index < 0 || index >= FeedCount) return;
  Operations[index] = operation ? operation : StandInFor(index);
}

FeedOperation GetFeedOperation(int index) {
  return index >= 0 && index < FeedCount ? Operations[index] : nullptr;
}

void ResetFeedOperations() {
  for (int i = 0; i < FeedCount; ++i) Operations[i] = StandInFor(i);
}

void RunFeeds(RunHost& host) {
  for (int i = 0; i < FeedCount; ++i) {
    const FeedRow& row = FeedTable[i];
    if (!GuardPasses(host, row)) continue;
    FeedCall call{};
    call.Row = &row;
    call.Index = i;
    call.InputCount = row.InputCount;
    for (int k = 0; k < row.InputCount; ++k) call.Inputs[k] = InputSamplesOf(row.Terminals[k]);
    call.Mode = row.Mode == M::One ? 1 : row.Mode == M::Modulation ? Settings.Modulation : 0;
    call.BlockSize = RunBlockSize();
    Operations[i](call);
  }
}
