#include "settings/VoiceCursorForm.h"

TVoiceCursorForm* VoiceCursorForm = nullptr;

TVoiceCursorForm::TVoiceCursorForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TVoiceCursorForm");
}
