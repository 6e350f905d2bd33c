/*
 * Loads a counter window's numbered resource and writes frequency readings to its memo.
 */
#include "displays/FreqCntrForm.h"

#include <cstdio>

#include "platform/vcl/StdCtrls.h"

TFreqCntrForm1* FreqCntrForm1 = nullptr;
TFreqCntrForm2* FreqCntrForm2 = nullptr;

TFreqCntrForm::TFreqCntrForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  VARELIUM_BIND(FrequencyMemo);
  LoadFormResource(NumberedClassName("TFreqCntrForm", index));
}

void TFreqCntrForm::ShowFrequency(float hz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", hz);
  // Without a bound memo the reading is dropped.
  if (FrequencyMemo != nullptr) FrequencyMemo->Text = text;
}
