#include "settings/EEGCursorForm.h"

TEEGCursorForm* EEGCursorForm = nullptr;

TEEGCursorForm::TEEGCursorForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TEEGCursorForm");
}
