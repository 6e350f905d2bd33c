// The comparator settings window, shared by Compare1 and Compare2.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TCompareForm : public TForm {
 public:
  explicit TCompareForm(TComponent* Owner);

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

extern TCompareForm* CompareForm;
