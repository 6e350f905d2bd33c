// Bar meter windows: Bars1 and Bars2 show two bars, Bars3 and Bars4 four.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its place among the settings and its
// feed.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "displays/NumberedForm.h"
#include "platform/vcl/Forms.h"

class TBarsForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TBarsForm(TComponent* Owner, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

using TBarsForm1 = TNumberedForm<TBarsForm, 1>;
using TBarsForm2 = TNumberedForm<TBarsForm, 2>;
using TBarsForm3 = TNumberedForm<TBarsForm, 3>;
using TBarsForm4 = TNumberedForm<TBarsForm, 4>;

extern TBarsForm1* BarsForm1;
extern TBarsForm2* BarsForm2;
extern TBarsForm3* BarsForm3;
extern TBarsForm4* BarsForm4;
