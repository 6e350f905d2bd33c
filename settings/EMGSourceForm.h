// The settings window of the single-channel EMG source.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TEMGSourceForm : public TForm {
 public:
  explicit TEMGSourceForm(TComponent* Owner);
};

extern TEMGSourceForm* EMGSourceForm;
