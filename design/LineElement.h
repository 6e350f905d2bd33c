// The drawing object of one wire, in the platform's plain geometry types
// (TPoint, TRect), which need nothing but the standard library.
#pragma once

#include "platform/vcl/Classes.h"

// The point and rectangle types of the terminal table, under the names the
// canvas code uses for them.
using TermPoint = TPoint;
using TermRect = TRect;

// Remembers the two end points it last drew, so highlighting and erasing
// redraw exactly that line.
class TLineElement {
 public:
  TPoint StartPoint;
  TPoint EndPoint;
};
