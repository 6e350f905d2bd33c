// Frequency counter windows of the FreqCntr1 and FreqCntr2 blocks.
// The windows of the family share one implementation and differ in their
// number, their resource and their size.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TFreqCntrForm : public TForm {
 public:
  // Index: the window's number within the family, 1..2.
  TFreqCntrForm(TComponent* Owner, const char* resourceName, int index);

  const int Index;
};

class TFreqCntrForm1 final : public TFreqCntrForm {
 public:
  explicit TFreqCntrForm1(TComponent* Owner);
};

class TFreqCntrForm2 final : public TFreqCntrForm {
 public:
  explicit TFreqCntrForm2(TComponent* Owner);
};

extern TFreqCntrForm1* FreqCntrForm1;
extern TFreqCntrForm2* FreqCntrForm2;
