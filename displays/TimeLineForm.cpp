#include "displays/TimeLineForm.h"

#include "model/SettingsStore.h"

TTimeLineForm1* TimeLineForm1 = nullptr;
TTimeLineForm2* TimeLineForm2 = nullptr;

TTimeLineForm::TTimeLineForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  LoadFormResource(NumberedClassName("TTimeLineForm", index));
  // The oscilloscope windows open at 748 x 468 whatever their resource says.
  Height = 468;
  Width = 748;
  if (index == 1)
    SetStartValuesTTimeLineForm1();
  else
    SetStartValuesTTimeLineForm2();
}

void TTimeLineForm::RefreshSettings() { ++RefreshSettingsCalls; }
