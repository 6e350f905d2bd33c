// The display windows' program-wide state.
#pragma once

// Puts the scopes' copy rectangles back to empty.
void ResetScopeRects();
