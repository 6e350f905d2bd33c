// Waterfall display windows of the Waterfall1 to Waterfall4 blocks.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its place among the settings and its
// feed.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "displays/NumberedForm.h"
#include "platform/vcl/Forms.h"

class TWaterfallForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TWaterfallForm(TComponent* Owner, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

using TWaterfallForm1 = TNumberedForm<TWaterfallForm, 1>;
using TWaterfallForm2 = TNumberedForm<TWaterfallForm, 2>;
using TWaterfallForm3 = TNumberedForm<TWaterfallForm, 3>;
using TWaterfallForm4 = TNumberedForm<TWaterfallForm, 4>;

extern TWaterfallForm1* WaterfallForm1;
extern TWaterfallForm2* WaterfallForm2;
extern TWaterfallForm3* WaterfallForm3;
extern TWaterfallForm4* WaterfallForm4;
