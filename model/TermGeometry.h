// Plain points and rectangles of the terminal table (pin hit boxes, wire end
// points), in canvas coordinates. The model keeps its own geometry so it needs
// nothing but the standard library; the canvas converts at its edges.
#pragma once

struct TermPoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const TermPoint&) const = default;
};

// Right and Bottom are exclusive: (0, 0, 10, 10) holds 10 x 10 pixels.
struct TermRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr bool operator==(const TermRect&) const = default;
};
