#include "displays/WaterfallForm.h"

TWaterfallForm1* WaterfallForm1 = nullptr;
TWaterfallForm2* WaterfallForm2 = nullptr;
TWaterfallForm3* WaterfallForm3 = nullptr;
TWaterfallForm4* WaterfallForm4 = nullptr;

TWaterfallForm::TWaterfallForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  LoadFormResource(NumberedClassName("TWaterfallForm", index));
}

void TWaterfallForm::RefreshSettings() { ++RefreshSettingsCalls; }
