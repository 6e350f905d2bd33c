// The feedback controllers' program-wide state.
#pragma once

// Puts the feedback controllers' values back to their program-start values:
// the eye detector, the Morse keyer, the vocabulary's teaching flag and the
// capture level.
void ResetFeedbackState();
