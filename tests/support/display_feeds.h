// The run's feeds as the program installs them, for suites that drive the
// run loop without the program's windows: the same blocks, guards, run
// switches and modes in the same order, every window feed a recording
// stand-in.
#pragma once

#include <span>

#include "engine/FeedTable.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"

namespace test_support {

using G = FeedGuard;
using M = FeedMode;

// clang-format off
inline const FeedRow kDisplayFeeds[] = {
  {"TTimeLineForm1::DrawScope",      BlockId::Scope1,      G::OnCanvas,      &Settings.Scope[1].Run,     M::One},
  {"TTimeLineForm2::DrawScope",      BlockId::Scope2,      G::OnCanvas,      &Settings.Scope[2].Run,     M::One},
  {"TSpectrumForm1::DrawSpectrum",   BlockId::FFT1,        G::WindowVisible, &Settings.FFT[1].Run,       M::Modulation},
  {"TSpectrumForm2::DrawSpectrum",   BlockId::FFT2,        G::WindowVisible, &Settings.FFT[2].Run,       M::Modulation},
  {"TSpectrumForm3::DrawSpectrum",   BlockId::FFT3,        G::WindowVisible, &Settings.FFT[3].Run,       M::Modulation},
  {"TSpectrumForm4::DrawSpectrum",   BlockId::FFT4,        G::WindowVisible, &Settings.FFT[4].Run,       M::Modulation},
  {"TGraphForm::DrawChart",          BlockId::Chart,       G::WindowVisible, &Settings.ChartRun,         M::Modulation},
  {"TBarsForm1::UpdateBars",         BlockId::Bars1,       G::WindowVisible, nullptr,                    M::None},
  {"TBarsForm2::UpdateBars",         BlockId::Bars2,       G::WindowVisible, nullptr,                    M::None},
  {"TBarsForm3::UpdateBars",         BlockId::Bars3,       G::WindowVisible, nullptr,                    M::None},
  {"TBarsForm4::UpdateBars",         BlockId::Bars4,       G::WindowVisible, nullptr,                    M::None},
  {"TWaterfallForm1::DrawWaterfall", BlockId::Waterfall1,  G::WindowVisible, &Settings.Waterfall[1].Run, M::Modulation},
  {"TWaterfallForm2::DrawWaterfall", BlockId::Waterfall2,  G::WindowVisible, &Settings.Waterfall[2].Run, M::Modulation},
  {"TWaterfallForm3::DrawWaterfall", BlockId::Waterfall3,  G::WindowVisible, &Settings.Waterfall[3].Run, M::Modulation},
  {"TWaterfallForm4::DrawWaterfall", BlockId::Waterfall4,  G::WindowVisible, &Settings.Waterfall[4].Run, M::Modulation},
  {"TFreqCntrForm1::ShowFrequency",  BlockId::FreqCntr1,   G::OnCanvas,      nullptr,                    M::None},
  {"TFreqCntrForm2::ShowFrequency",  BlockId::FreqCntr2,   G::OnCanvas,      nullptr,                    M::None},
  {"TEyeCursorForm::ProcessBlock",   BlockId::EyeCursor,   G::WindowVisible, &Settings.EyeCursorRun,     M::Modulation},
  {"TEEGCursorForm::ProcessBlock",   BlockId::EEGCursor,   G::WindowVisible, nullptr,                    M::Modulation},
  {"TVoiceCursorForm::ProcessBlock", BlockId::VoiceCursor, G::WindowVisible, nullptr,                    M::None},
};
// clang-format on

}  // namespace test_support
