#include "engine/RunFlags.h"

#include "engine/DataFilePanel.h"
#include "model/StartValue.h"

RunFlags RunState;

void ResetRunState() {
  RestoreStartValue(RunState);
  ResetDataFilePanelState();
}
