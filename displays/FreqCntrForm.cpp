#include "displays/FreqCntrForm.h"

TFreqCntrForm1* FreqCntrForm1 = nullptr;
TFreqCntrForm2* FreqCntrForm2 = nullptr;

TFreqCntrForm::TFreqCntrForm(TComponent* Owner, const char* resourceName, int index)
    : TForm(Owner), Index(index) {
  LoadFormResource(resourceName);
}

TFreqCntrForm1::TFreqCntrForm1(TComponent* Owner) : TFreqCntrForm(Owner, "TFreqCntrForm1", 1) {}

TFreqCntrForm2::TFreqCntrForm2(TComponent* Owner) : TFreqCntrForm(Owner, "TFreqCntrForm2", 2) {}
