// The drawing object of one wire.
#pragma once

#include "model/TermGeometry.h"

// Remembers the two end points it last drew, so highlighting and erasing
// redraw exactly that line.
class TLineElement {
 public:
  TermPoint StartPoint;
  TermPoint EndPoint;
};
