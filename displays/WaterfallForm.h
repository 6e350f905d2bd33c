// Waterfall display windows of the Waterfall1 to Waterfall4 blocks.
// The windows of the family share one implementation and differ in their
// number, their resource and their size.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TWaterfallForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TWaterfallForm(TComponent* Owner, const char* resourceName, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

class TWaterfallForm1 final : public TWaterfallForm {
 public:
  explicit TWaterfallForm1(TComponent* Owner);
};

class TWaterfallForm2 final : public TWaterfallForm {
 public:
  explicit TWaterfallForm2(TComponent* Owner);
};

class TWaterfallForm3 final : public TWaterfallForm {
 public:
  explicit TWaterfallForm3(TComponent* Owner);
};

class TWaterfallForm4 final : public TWaterfallForm {
 public:
  explicit TWaterfallForm4(TComponent* Owner);
};

extern TWaterfallForm1* WaterfallForm1;
extern TWaterfallForm2* WaterfallForm2;
extern TWaterfallForm3* WaterfallForm3;
extern TWaterfallForm4* WaterfallForm4;
