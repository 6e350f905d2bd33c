// Centres and hit boxes of block parts in canvas coordinates (the client
// coordinates of the design window).
#pragma once

#include "model/LineElement.h"
#include "platform/vcl/Controls.h"

// (Left + Width / 2, Top + Height / 2), each half taken toward zero: the
// point 7 pixels right of and below a 15 x 15 pin's corner.
inline TermPoint CentreOf(const TControl* part) {
  return {part->GetLeft() + part->GetWidth() / 2, part->GetTop() + part->GetHeight() / 2};
}

// (Left, Top, Left + Width, Top + Height).
inline TermRect HitBoxOf(const TControl* part) {
  return {part->GetLeft(), part->GetTop(), part->GetLeft() + part->GetWidth(),
          part->GetTop() + part->GetHeight()};
}

// Left <= x < Right and Top <= y < Bottom: the right and bottom edges miss.
inline bool Holds(const TermRect& box, TPoint p) {
  return box.Left <= p.x && p.x < box.Right && box.Top <= p.y && p.y < box.Bottom;
}
