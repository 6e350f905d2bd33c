// The wave sound output settings window.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TSoundForm : public TForm {
 public:
  explicit TSoundForm(TComponent* Owner);

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

extern TSoundForm* SoundForm;
