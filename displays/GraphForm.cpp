#include "displays/GraphForm.h"

#include "model/SettingsStore.h"

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TGraphForm");
  SetStartValuesTGraphForm();
}

void TGraphForm::RefreshSettings() { ++RefreshSettingsCalls; }
