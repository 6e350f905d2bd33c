#include "displays/FreqCntrForm.h"

TFreqCntrForm1* FreqCntrForm1 = nullptr;
TFreqCntrForm2* FreqCntrForm2 = nullptr;

TFreqCntrForm::TFreqCntrForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  LoadFormResource(NumberedClassName("TFreqCntrForm", index));
}
