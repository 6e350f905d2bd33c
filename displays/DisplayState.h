// The display windows' program-wide state.
#pragma once

// Forgets every display window (the pointers only: the windows belong to
// their owner) and puts the scopes' copy rectangles back to empty.
void ResetDisplayWindows();
