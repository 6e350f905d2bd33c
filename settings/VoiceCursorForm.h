// The voice cursor controller window.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TVoiceCursorForm : public TForm {
 public:
  explicit TVoiceCursorForm(TComponent* Owner);
};

extern TVoiceCursorForm* VoiceCursorForm;
