#include "settings/MuxSourceForm.h"

TMuxSourceForm* MuxSourceForm = nullptr;

TMuxSourceForm::TMuxSourceForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TMuxSourceForm");
}

void TMuxSourceForm::RefreshSettings() { ++RefreshSettingsCalls; }
