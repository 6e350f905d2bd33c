// Oscilloscope windows of the Scope1 and Scope2 blocks.
// The windows of the family share one implementation and differ in their
// number, their resource and their size.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TTimeLineForm : public TForm {
 public:
  // Index: the window's number within the family, 1..2.
  TTimeLineForm(TComponent* Owner, const char* resourceName, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

class TTimeLineForm1 final : public TTimeLineForm {
 public:
  explicit TTimeLineForm1(TComponent* Owner);
};

class TTimeLineForm2 final : public TTimeLineForm {
 public:
  explicit TTimeLineForm2(TComponent* Owner);
};

extern TTimeLineForm1* TimeLineForm1;
extern TTimeLineForm2* TimeLineForm2;
