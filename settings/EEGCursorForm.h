// The EEG cursor controller window.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TEEGCursorForm : public TForm {
 public:
  explicit TEEGCursorForm(TComponent* Owner);
};

extern TEEGCursorForm* EEGCursorForm;
