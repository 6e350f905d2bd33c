// The checks that follow every design read: each value of the design that
// serves as an index, a size, a loop bound, a divisor or a terminal link is
// brought back to its start value when it is out of range.
#pragma once

// Checks the terminal table and the settings store as they stand; returns
// how many values were set to their start values.
int ResetOutOfRangeValues();
