#include "settings/SuppressForm.h"

#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"

TSuppressForm* SuppressForm = nullptr;

TSuppressForm::TSuppressForm(TComponent* Owner) : TForm(Owner) {
  BindComponent("SupprsSignalMemo", SupprsSignalMemo);
  BindComponent("SuppressGauge", SuppressGauge);
  BindComponent("GateSignalMemo", GateSignalMemo);
  BindComponent("GateGauge", GateGauge);
  LoadFormResource("TSuppressForm");
}

void TSuppressForm::RefreshSettings() { ++RefreshSettingsCalls; }
