#include "displays/WaterfallForm.h"

TWaterfallForm1* WaterfallForm1 = nullptr;
TWaterfallForm2* WaterfallForm2 = nullptr;
TWaterfallForm3* WaterfallForm3 = nullptr;
TWaterfallForm4* WaterfallForm4 = nullptr;

TWaterfallForm::TWaterfallForm(TComponent* Owner, const char* resourceName, int index)
    : TForm(Owner), Index(index) {
  LoadFormResource(resourceName);
}

void TWaterfallForm::RefreshSettings() { ++RefreshSettingsCalls; }

TWaterfallForm1::TWaterfallForm1(TComponent* Owner) : TWaterfallForm(Owner, "TWaterfallForm1", 1) {}

TWaterfallForm2::TWaterfallForm2(TComponent* Owner) : TWaterfallForm(Owner, "TWaterfallForm2", 2) {}

TWaterfallForm3::TWaterfallForm3(TComponent* Owner) : TWaterfallForm(Owner, "TWaterfallForm3", 3) {}

TWaterfallForm4::TWaterfallForm4(TComponent* Owner) : TWaterfallForm(Owner, "TWaterfallForm4", 4) {}
