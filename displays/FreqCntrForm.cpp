#include "displays/FreqCntrForm.h"

#include "platform/vcl/StdCtrls.h"

TFreqCntrForm1* FreqCntrForm1 = nullptr;
TFreqCntrForm2* FreqCntrForm2 = nullptr;

TFreqCntrForm::TFreqCntrForm(TComponent* Owner, int index) : TForm(Owner), Index(index) {
  VARELIUM_BIND(FrequencyMemo);
  LoadFormResource(NumberedClassName("TFreqCntrForm", index));
}
