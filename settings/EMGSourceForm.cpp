#include "settings/EMGSourceForm.h"

TEMGSourceForm* EMGSourceForm = nullptr;

TEMGSourceForm::TEMGSourceForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TEMGSourceForm");
}
