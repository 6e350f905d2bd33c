#include "settings/MidiForm.h"

TMidiForm* MidiForm = nullptr;

TMidiForm::TMidiForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TMidiForm"); }

void TMidiForm::RefreshSettings() { ++RefreshSettingsCalls; }
