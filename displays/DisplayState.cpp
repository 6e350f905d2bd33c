/*
 * Sets the four global Scope1 and Scope2 rectangles to zero.
 */
#include "displays/DisplayState.h"

#include "displays/TimeLineForm.h"

void ResetScopeRects() {
  for (TRect* rect : {&Scope1SourceRect, &Scope1DestRect, &Scope2SourceRect, &Scope2DestRect})
    *rect = TRect(0, 0, 0, 0);
}
