// Bar meter windows: Bars1 and Bars2 show two bars, Bars3 and Bars4 four.
// The windows of the family share one implementation and differ in their
// number, their resource and their size.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TBarsForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TBarsForm(TComponent* Owner, const char* resourceName, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

class TBarsForm1 final : public TBarsForm {
 public:
  explicit TBarsForm1(TComponent* Owner);
};

class TBarsForm2 final : public TBarsForm {
 public:
  explicit TBarsForm2(TComponent* Owner);
};

class TBarsForm3 final : public TBarsForm {
 public:
  explicit TBarsForm3(TComponent* Owner);
};

class TBarsForm4 final : public TBarsForm {
 public:
  explicit TBarsForm4(TComponent* Owner);
};

extern TBarsForm1* BarsForm1;
extern TBarsForm2* BarsForm2;
extern TBarsForm3* BarsForm3;
extern TBarsForm4* BarsForm4;
