#include "displays/TimeLineForm.h"

#include "model/SettingsStore.h"

TTimeLineForm1* TimeLineForm1 = nullptr;
TTimeLineForm2* TimeLineForm2 = nullptr;

TTimeLineForm::TTimeLineForm(TComponent* Owner, const char* resourceName, int index)
    : TForm(Owner), Index(index) {
  LoadFormResource(resourceName);
  // The oscilloscope windows open at 748 x 468 whatever their resource says.
  Height = 468;
  Width = 748;
}

void TTimeLineForm::RefreshSettings() { ++RefreshSettingsCalls; }

TTimeLineForm1::TTimeLineForm1(TComponent* Owner) : TTimeLineForm(Owner, "TTimeLineForm1", 1) {
  SetStartValuesTTimeLineForm1();
}

TTimeLineForm2::TTimeLineForm2(TComponent* Owner) : TTimeLineForm(Owner, "TTimeLineForm2", 2) {
  SetStartValuesTTimeLineForm2();
}
