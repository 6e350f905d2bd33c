#include "displays/SpectrumForm.h"

TSpectrumForm1* SpectrumForm1 = nullptr;
TSpectrumForm2* SpectrumForm2 = nullptr;
TSpectrumForm3* SpectrumForm3 = nullptr;
TSpectrumForm4* SpectrumForm4 = nullptr;

TSpectrumForm::TSpectrumForm(TComponent* Owner, const char* resourceName, int index)
    : TForm(Owner), Index(index) {
  LoadFormResource(resourceName);
}

void TSpectrumForm::RefreshSettings() { ++RefreshSettingsCalls; }

TSpectrumForm1::TSpectrumForm1(TComponent* Owner) : TSpectrumForm(Owner, "TSpectrumForm1", 1) {}

TSpectrumForm2::TSpectrumForm2(TComponent* Owner) : TSpectrumForm(Owner, "TSpectrumForm2", 2) {}

TSpectrumForm3::TSpectrumForm3(TComponent* Owner) : TSpectrumForm(Owner, "TSpectrumForm3", 3) {}

TSpectrumForm4::TSpectrumForm4(TComponent* Owner) : TSpectrumForm(Owner, "TSpectrumForm4", 4) {}
