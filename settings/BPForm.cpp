#include "settings/BPForm.h"

TBPForm* BPForm = nullptr;

TBPForm::TBPForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TBPForm"); }

void TBPForm::RefreshSettings() { ++RefreshSettingsCalls; }
