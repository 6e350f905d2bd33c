// The design window's program-wide state.
#pragma once

// Puts the terminal shapes back to their program-start values.
void ResetTerminalShapes();
