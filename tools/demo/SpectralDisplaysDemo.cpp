// Two spectrum and two waterfall windows fed block by block from a
// generated two-channel signal, as the run feeds them: every 1/16 second,
// 64 samples at 1024 samples per second. Channel 1 holds 10 Hz and a weaker
// 40 Hz, channel 2 a tone sweeping slowly between 5 and 60 Hz, so the
// waterfalls draw a steady line on the left and a moving one on the right.
#include <QTimer>
#include <cmath>

#include "displays/SpectrumForm.h"
#include "displays/WaterfallForm.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/FormResource.h"
#include "resources/FormResources.h"
#include "tools/demo/Demo.h"

namespace {

constexpr int kBlock = 64;
constexpr double kRate = 1024.0;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void ShowSpectralDisplaysDemo() {
  RegisterComponentsClasses();
  RegisterFormResources();
  SetStartValuesTVareliumForm();
  Settings.BlockSize = kBlock;
  Settings.SampleRate = static_cast<float>(kRate);
  Application->CreateForm(SpectrumForm1);
  Application->CreateForm(SpectrumForm2);
  Application->CreateForm(WaterfallForm1);
  Application->CreateForm(WaterfallForm2);
  for (int n = 1; n <= 2; ++n) {
    for (const SpectralEntries& e : {SpectrumEntries(n), WaterfallEntries(n)}) {
      *e.Run = 1;
      e.Enable[0] = e.Enable[1] = 1;
      *e.VerticalPts = 3;  // 0 to 64 Hz
    }
  }
  Settings.Waterfall[2].ColourMode = 4;  // the palette next to the default green-blue
  Settings.FFT[2].GainDb[1] = 6;
  TForm* windows[] = {SpectrumForm1, SpectrumForm2, WaterfallForm1, WaterfallForm2};
  const int places[][2] = {{0, 0}, {700, 0}, {0, 500}, {700, 500}};
  for (int i = 0; i < 4; ++i) {
    windows[i]->Visible = true;
    windows[i]->Left = places[i][0];
    windows[i]->Top = places[i][1];
  }

  static float in1[kBlock], in2[kBlock];
  static long n = 0;
  static double sweepPhase = 0;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [] {
    for (int i = 0; i < kBlock; ++i, ++n) {
      const double t = double(n) / kRate;
      in1[i] = float(20 * std::sin(kTwoPi * 10 * t) + 8 * std::sin(kTwoPi * 40 * t));
      const double f = 32.5 + 27.5 * std::sin(kTwoPi * t / 12);
      sweepPhase += kTwoPi * f / kRate;
      in2[i] = float(15 * std::sin(sweepPhase));
    }
    SpectrumForm1->DrawSpectrum(in1, in2, 1, kBlock);
    SpectrumForm2->DrawSpectrum(in1, in2, 1, kBlock);
    WaterfallForm1->DrawWaterfall(in1, in2, 1, kBlock);
    WaterfallForm2->DrawWaterfall(in1, in2, 1, kBlock);
  });
  timer->start(1000 / 16);
}
