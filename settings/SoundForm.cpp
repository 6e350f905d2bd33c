#include "settings/SoundForm.h"

TSoundForm* SoundForm = nullptr;

TSoundForm::TSoundForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TSoundForm"); }

void TSoundForm::RefreshSettings() { ++RefreshSettingsCalls; }
