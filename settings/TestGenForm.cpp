#include "settings/TestGenForm.h"

TTestGenForm* TestGenForm = nullptr;

TTestGenForm::TTestGenForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TTestGenForm"); }

void TTestGenForm::RefreshSettings() { ++RefreshSettingsCalls; }
