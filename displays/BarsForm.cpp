#include "displays/BarsForm.h"

TBarsForm1* BarsForm1 = nullptr;
TBarsForm2* BarsForm2 = nullptr;
TBarsForm3* BarsForm3 = nullptr;
TBarsForm4* BarsForm4 = nullptr;

TBarsForm::TBarsForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  LoadFormResource(NumberedClassName("TBarsForm", index));
}

void TBarsForm::RefreshSettings() { ++RefreshSettingsCalls; }
