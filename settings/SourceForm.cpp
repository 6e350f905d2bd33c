#include "settings/SourceForm.h"

TSourceForm* SourceForm = nullptr;

TSourceForm::TSourceForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TSourceForm"); }

void TSourceForm::RefreshSettings() { ++RefreshSettingsCalls; }
