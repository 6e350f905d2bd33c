/*
 * Registers the shared controls by name only; the derived window's constructor loads the form
 * resource afterwards, once its own names are registered too.
 */
#include "settings/CursorControlsForm.h"

#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"

TCursorControlsForm::TCursorControlsForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND(StartCursorBtn);
  VARELIUM_BIND(StopCursorBtn);
  VARELIUM_BIND(AbRunLED);
  VARELIUM_BIND(AbUpLED);
  VARELIUM_BIND(AbDownLED);
  VARELIUM_BIND(AbLeftLED);
  VARELIUM_BIND(AbRightLED);
  VARELIUM_BIND(AbClickLED);
  VARELIUM_BIND(UpDnPanel);
  VARELIUM_BIND(LRPanel);
}
