#include "settings/RewardForm.h"

#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"

TRewardForm* RewardForm = nullptr;

TRewardForm::TRewardForm(TComponent* Owner) : TForm(Owner) {
  BindComponent("SignalMemo", SignalMemo);
  BindComponent("RewardGauge", RewardGauge);
  LoadFormResource("TRewardForm");
}

void TRewardForm::RefreshSettings() { ++RefreshSettingsCalls; }
