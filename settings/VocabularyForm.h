// The command vocabulary window of the voice cursor.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TVocabularyForm : public TForm {
 public:
  explicit TVocabularyForm(TComponent* Owner);
};

extern TVocabularyForm* VocabularyForm;
