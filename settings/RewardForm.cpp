#include "settings/RewardForm.h"

TRewardForm* RewardForm = nullptr;

TRewardForm::TRewardForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TRewardForm"); }

void TRewardForm::RefreshSettings() { ++RefreshSettingsCalls; }
