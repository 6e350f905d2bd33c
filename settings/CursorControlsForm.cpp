#include "settings/CursorControlsForm.h"

#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"

TCursorControlsForm::TCursorControlsForm(TComponent* Owner) : TForm(Owner) {
  BindComponent("StartCursorBtn", StartCursorBtn);
  BindComponent("StopCursorBtn", StopCursorBtn);
  BindComponent("AbRunLED", AbRunLED);
  BindComponent("AbUpLED", AbUpLED);
  BindComponent("AbDownLED", AbDownLED);
  BindComponent("AbLeftLED", AbLeftLED);
  BindComponent("AbRightLED", AbRightLED);
  BindComponent("AbClickLED", AbClickLED);
  BindComponent("UpDnPanel", UpDnPanel);
  BindComponent("LRPanel", LRPanel);
}
