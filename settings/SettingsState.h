// The settings and feedback windows' program-wide state.
#pragma once

// Forgets every settings window (the pointers only: the windows belong to
// their owner).
void ResetSettingsWindows();
// Puts the feedback controllers' values back to their program-start values:
// the eye detector, the Morse keyer, the vocabulary's teaching flag and the
// capture level.
void ResetFeedbackState();
