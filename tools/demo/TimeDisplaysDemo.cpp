// The time displays fed block by block from a generated signal: both
// oscilloscopes, the chart, a four-bar meter and a frequency counter window,
// placed side by side. The feeds are called as the run calls them, every
// 1/16 second at 256 samples per second; the frequency window shows the
// generator's frequency, as the counter step would write it.
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <vector>

#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/TimeLineForm.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/StdCtrls.h"
#include "resources/FormResources.h"
#include "tools/demo/Demo.h"

namespace {

constexpr int kBlock = 16;
constexpr float kRate = 256.0f;
// Channel k: a sine of 1 + k hertz whose amplitude grows with k.
float Sample(int k, long n) {
  return (10.0f + 8.0f * float(k)) *
             std::sin(2.0f * 3.14159265f * (1.0f + float(k)) * float(n) / kRate) +
         (k == 0 ? 30.0f : 0.0f);
}

}  // namespace

void ShowTimeDisplaysDemo() {
  RegisterComponentsClasses();
  RegisterFormResources();
  SetStartValuesTVareliumForm();
  Settings.BlockSize = kBlock;
  // The windows set their own start values; the demo's settings follow.
  Application->CreateForm(TimeLineForm1);
  Application->CreateForm(TimeLineForm2);
  Application->CreateForm(GraphForm);
  Application->CreateForm(BarsForm3);
  Application->CreateForm(FreqCntrForm1);
  for (int k = 0; k < 8; ++k) {
    Settings.Scope[1].Enable[k] = Settings.Scope[2].Enable[k] = 1;
    Settings.Scope[1].Offset[k] = Settings.Scope[2].Offset[k] = 4 + 4 * k;
    Settings.Scope[1].Gain[k] = 0;
    Settings.ChartEnable[k] = k < 4 ? 1 : 0;
  }
  Settings.Scope[2].TimeScale = 1;
  Settings.Scope[1].TimeScale = 1;
  Settings.ChartTimeScale = 1;
  Settings.ChartGainStep = 3;
  for (TForm* f : std::initializer_list<TForm*>{TimeLineForm1, TimeLineForm2, GraphForm, BarsForm3,
                                                FreqCntrForm1})
    f->Visible = true;
  TimeLineForm1->SetBounds(0, 0, 748, 468);
  TimeLineForm2->SetBounds(760, 0, 748, 468);
  GraphForm->SetBounds(0, 480, 800, 500);
  BarsForm3->Left = 810;
  BarsForm3->Top = 480;
  FreqCntrForm1->Left = 1170;
  FreqCntrForm1->Top = 480;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 1.0);
  FreqCntrForm1->FrequencyMemo->Text = text;

  static std::vector<float> samples(8 * kBlock);
  static const float* in[8];
  static long n = 0;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [] {
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < kBlock; ++i) samples[k * kBlock + i] = Sample(k, n + i);
      in[k] = &samples[k * kBlock];
    }
    n += kBlock;
    TimeLineForm1->DrawScope(in, 1, kBlock);
    TimeLineForm2->DrawScope(in, 1, kBlock);
    GraphForm->DrawChart(in, 1, kBlock);
    BarsForm3->UpdateBars(in, kBlock);
  });
  timer->start(1000 / 16);
}
