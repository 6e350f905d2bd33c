// The NeuroServer link window.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TNeuroServerForm : public TForm {
 public:
  explicit TNeuroServerForm(TComponent* Owner);
};

extern TNeuroServerForm* NeuroServerForm;
