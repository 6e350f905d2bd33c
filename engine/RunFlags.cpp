/*
 * Restores the flags first, then resets the data file recorder.
 */
#include "engine/RunFlags.h"

#include "engine/DataFileRecorder.h"
#include "model/StartValue.h"

RunFlags RunState;

void ResetRunState() {
  RestoreStartValue(RunState);
  ResetDataFileRecorderState();
}
