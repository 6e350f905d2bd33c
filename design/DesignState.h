// The design window's program-wide state.
#pragma once

// Forgets the design window (the pointer only: the window itself belongs to
// its owner) and puts the terminal shapes back to their program-start values.
void ResetDesignState();
