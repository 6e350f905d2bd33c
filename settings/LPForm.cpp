#include "settings/LPForm.h"

TLPForm* LPForm = nullptr;

TLPForm::TLPForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TLPForm"); }

void TLPForm::RefreshSettings() { ++RefreshSettingsCalls; }
