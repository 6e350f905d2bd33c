#include "settings/CompareForm.h"

TCompareForm* CompareForm = nullptr;

TCompareForm::TCompareForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TCompareForm"); }

void TCompareForm::RefreshSettings() { ++RefreshSettingsCalls; }
