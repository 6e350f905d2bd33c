#include "settings/NeuroServerForm.h"

TNeuroServerForm* NeuroServerForm = nullptr;

TNeuroServerForm::TNeuroServerForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TNeuroServerForm");
}
