// Frequency counter windows of the FreqCntr1 and FreqCntr2 blocks.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its place among the settings and its
// feed.
// The engine counts; the run's feed hands the window the counter's value,
// which FrequencyMemo shows.
#pragma once

#include "displays/NumberedForm.h"
#include "platform/vcl/Forms.h"

class TMemo;

class TFreqCntrForm : public TForm {
 public:
  // Index: the window's number within the family, 1..2.
  TFreqCntrForm(TComponent* Owner, int index);

  const int Index;
  TMemo* FrequencyMemo = nullptr;

  // The counter's smoothed frequency in Hz, as the whole text of
  // FrequencyMemo with one decimal ("6.7").
  void ShowFrequency(float hz);
};

using TFreqCntrForm1 = TNumberedForm<TFreqCntrForm, 1>;
using TFreqCntrForm2 = TNumberedForm<TFreqCntrForm, 2>;

extern TFreqCntrForm1* FreqCntrForm1;
extern TFreqCntrForm2* FreqCntrForm2;
