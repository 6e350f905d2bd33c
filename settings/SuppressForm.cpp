#include "settings/SuppressForm.h"

TSuppressForm* SuppressForm = nullptr;

TSuppressForm::TSuppressForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TSuppressForm");
}

void TSuppressForm::RefreshSettings() { ++RefreshSettingsCalls; }
