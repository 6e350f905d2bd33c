#include "displays/BarsForm.h"

TBarsForm1* BarsForm1 = nullptr;
TBarsForm2* BarsForm2 = nullptr;
TBarsForm3* BarsForm3 = nullptr;
TBarsForm4* BarsForm4 = nullptr;

TBarsForm::TBarsForm(TComponent* Owner, const char* resourceName, int index)
    : TForm(Owner), Index(index) {
  LoadFormResource(resourceName);
}

void TBarsForm::RefreshSettings() { ++RefreshSettingsCalls; }

TBarsForm1::TBarsForm1(TComponent* Owner) : TBarsForm(Owner, "TBarsForm1", 1) {}

TBarsForm2::TBarsForm2(TComponent* Owner) : TBarsForm(Owner, "TBarsForm2", 2) {}

TBarsForm3::TBarsForm3(TComponent* Owner) : TBarsForm(Owner, "TBarsForm3", 3) {}

TBarsForm4::TBarsForm4(TComponent* Owner) : TBarsForm(Owner, "TBarsForm4", 4) {}
