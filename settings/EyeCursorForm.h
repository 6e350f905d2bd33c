// The eye cursor controller window.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TEyeCursorForm : public TForm {
 public:
  explicit TEyeCursorForm(TComponent* Owner);
};

extern TEyeCursorForm* EyeCursorForm;
