#include "settings/EyeCursorForm.h"

TEyeCursorForm* EyeCursorForm = nullptr;

TEyeCursorForm::TEyeCursorForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TEyeCursorForm");
}
