// The training ball window driven by the EEG cursor.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TBallForm : public TForm {
 public:
  explicit TBallForm(TComponent* Owner);
};

extern TBallForm* BallForm;
