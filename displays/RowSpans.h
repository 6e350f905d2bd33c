// Figures drawn over a display picture, kept as the runs of pixels they cover
// on each row. A picture is then finished row by row while the row is in the
// cache: its copy or fill and everything drawn over it in one pass, instead
// of a pass over the whole picture for each figure.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The figures cover the pixels the canvas paints with a solid pen one pixel
// wide in copy mode: a line leaves out its end point, a rectangle framed and
// filled in one colour covers [left, right) x [top, bottom). Lines run along
// a row or a column (no others are added). Everything is cut to the picture.
class RowSpans {
 public:
  // Whether the figures were last built for this key (the picture's size and
  // the places of its figures); if not, the key is kept and the figures
  // cleared, and the caller adds them again for a picture of width x height.
  bool BuiltFor(std::initializer_list<int> key, int width, int height);
  // MoveTo(x0, y0) then LineTo(x1, y1).
  void Line(int x0, int y0, int x1, int y1, std::uint32_t pixel);
  // Rectangle(x1, y1, x2, y2).
  void Rectangle(int x1, int y1, int x2, int y2, std::uint32_t pixel);
  // Paints row y's runs over `row`, in the order the figures were added.
  void Paint(int y, std::uint32_t* row) const;
  // The same for the pixels x0..x1 (inclusive) of the row only.
  void Paint(int y, std::uint32_t* row, int x0, int x1) const;
  // Whether rows a and b are covered by the same runs.
  bool SameRuns(int a, int b) const;

 private:
  struct Run {
    int x0, x1;  // inclusive
    std::uint32_t pixel;
    bool operator==(const Run&) const = default;
  };
  void Add(int y, int x0, int x1, std::uint32_t pixel);
  // Clears the figures for a picture of width x height.
  void Start(int width, int height);
  // Row y's runs, in drawing order.
  const Run* Begin(int y) const;
  const Run* End(int y) const;
  // Sorts the runs added since by row, keeping their order within a row.
  void Seal() const;

  std::vector<int> key_;
  bool built_ = false;
  int width_ = 0, height_ = 0;
  // The runs as added, with their rows.
  std::vector<std::pair<int, Run>> added_;
  // Sealed: all runs row after row; row y's are runs_[first_[y]..first_[y + 1]).
  mutable bool sealed_ = true;
  mutable std::vector<Run> runs_;
  mutable std::vector<int> first_;
  // Sealed: rows covered by the same runs share a number.
  mutable std::vector<int> kind_;
};
