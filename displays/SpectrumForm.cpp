#include "displays/SpectrumForm.h"

TSpectrumForm1* SpectrumForm1 = nullptr;
TSpectrumForm2* SpectrumForm2 = nullptr;
TSpectrumForm3* SpectrumForm3 = nullptr;
TSpectrumForm4* SpectrumForm4 = nullptr;

TSpectrumForm::TSpectrumForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  LoadFormResource(NumberedClassName("TSpectrumForm", index));
}

void TSpectrumForm::RefreshSettings() { ++RefreshSettingsCalls; }
