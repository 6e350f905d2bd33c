#include "displays/GraphForm.h"

#include "design/SettingsStore.h"

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TGraphForm");
  SetStartValuesTGraphForm();
}

void TGraphForm::RefreshSettings() { ++RefreshSettingsCalls; }
