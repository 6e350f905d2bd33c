// The averager settings window, shared by Avg1 to Avg8.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TAvgForm : public TForm {
 public:
  explicit TAvgForm(TComponent* Owner);

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

extern TAvgForm* AvgForm;
