#include "settings/AvgForm.h"

TAvgForm* AvgForm = nullptr;

TAvgForm::TAvgForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TAvgForm"); }

void TAvgForm::RefreshSettings() { ++RefreshSettingsCalls; }
