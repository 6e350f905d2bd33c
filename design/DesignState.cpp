/*
 * Restores the whole pin-shape table, including the pins sharing terminal 1.
 */
#include "design/DesignState.h"

#include "design/DesignForm.h"
#include "model/StartValue.h"

void ResetTerminalShapes() { RestoreStartValue(TerminalShapes); }
