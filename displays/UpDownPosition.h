// Putting a stored value on an up-down: a value below the control's range
// (an entry the store never set holds 0) shows as the lowest position, so
// the handler that follows stores a valid one.
#pragma once

#include "platform/vcl/ComCtrls.h"

inline void SetStoredPosition(TUpDown* upDown, int stored) {
  upDown->Position = stored < upDown->Min ? int(upDown->Min) : stored;
}
