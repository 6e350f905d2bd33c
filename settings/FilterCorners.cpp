#include "settings/FilterCorners.h"

#include "dsp/NumericConvert.h"
#include "model/FilterContract.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/SettingsDesignCalls.h"

double CornerLimitNow() { return CornerLimit(Settings.SampleRate); }

float CornerOfBar(TScrollBar* bar) {
  return static_cast<float>(static_cast<int>(bar->Position)) * 0.1f;
}

bool MoveCornerBar(TScrollBar* bar, double corner) {
  const int before = bar->Position;
  bar->Position = TruncToInt(corner * 10.0);
  return bar->Position != before;
}

void DesignFilterSection(float* a, float* b, float corner, std::int32_t highPass) {
  // The stored single-precision sections keep their poles inside the unit
  // circle through the stable-corner clamp; the corner itself stays as set.
  DesignStoredSection(SettingsDesign().DesignIirFilter, a, b,
                      StoredCutoff(corner, Settings.SampleRate), highPass);
}
