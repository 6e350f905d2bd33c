// The checks that follow every design read: each value of the design that a
// run or a window computes with, indexes by or selects by (an index, a size,
// a loop bound, a divisor, a terminal link, a selector, a flag, a MIDI
// channel, note or program, a port) is brought back to its start value when
// it is outside the range the program's windows and commands give it. Places
// are clamped to the canvas and screen range instead. Floats that are only
// computed with (gains, corners, thresholds) are not checked: float
// arithmetic cannot fault, and every float becomes an integer through a
// saturating conversion.
#pragma once

// Checks the terminal table and the settings store as they stand; returns
// how many values were set to their start values.
int ResetOutOfRangeValues();
