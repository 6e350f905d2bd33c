// Oscilloscope windows of the Scope1 and Scope2 blocks.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its place among the settings and its
// feed.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "displays/NumberedForm.h"
#include "platform/vcl/Forms.h"

class TTimeLineForm : public TForm {
 public:
  // Index: the window's number within the family, 1..2.
  TTimeLineForm(TComponent* Owner, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

using TTimeLineForm1 = TNumberedForm<TTimeLineForm, 1>;
using TTimeLineForm2 = TNumberedForm<TTimeLineForm, 2>;

extern TTimeLineForm1* TimeLineForm1;
extern TTimeLineForm2* TimeLineForm2;
