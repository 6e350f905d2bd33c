/*
 * Collects horizontal pixel runs and paints them over picture rows. Adding only appends clipped
 * runs; the first read afterwards sorts them by row in Seal, so adding and reading may alternate
 * at the cost of a new sort.
 */
#include "displays/RowSpans.h"

#include <algorithm>

bool RowSpans::BuiltFor(std::initializer_list<int> key, int width, int height) {
  if (built_ && std::equal(key.begin(), key.end(), key_.begin(), key_.end())) return true;
  key_.assign(key);
  built_ = true;
  Start(width, height);
  return false;
}

void RowSpans::Start(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  added_.clear();
  sealed_ = false;
}

// Clips to the picture, both ends inclusive. Paint relies on this and writes without further
// checks, so its row must hold the full width.
void RowSpans::Add(int y, int x0, int x1, std::uint32_t pixel) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x0 > x1) return;
  added_.push_back({y, Run{x0, x1, pixel}});
  sealed_ = false;
}

void RowSpans::Seal() const {
  if (sealed_) return;
  // Set before the work is done: the row comparison below calls Begin and End, which call Seal
  // again and would otherwise recurse without end.
  sealed_ = true;
  // A counting sort by row. With three rows and runs in rows 0, 2 and 2, first_ becomes 0, 1, 1,
  // 3, so row 2 owns runs_[1] and runs_[2]. Runs of a row keep the order they were added in, so
  // later ones paint over earlier ones.
  first_.assign(static_cast<size_t>(height_) + 1, 0);
  for (const auto& [y, run] : added_) ++first_[static_cast<size_t>(y) + 1];
  for (int y = 0; y < height_; ++y) first_[y + 1] += first_[y];
  runs_.resize(added_.size());
  std::vector<int> next(first_.begin(), first_.end() - 1);
  for (const auto& [y, run] : added_) runs_[static_cast<size_t>(next[y]++)] = run;
  // A picture's figures make few kinds of row: each row is compared with
  // the first row of each kind found so far.
  kind_.assign(static_cast<size_t>(height_), 0);
  std::vector<int> firsts;
  for (int y = 0; y < height_; ++y) {
    const auto same = [&](int f) { return std::equal(Begin(y), End(y), Begin(f), End(f)); };
    size_t k = 0;
    while (k < firsts.size() && !same(firsts[k])) ++k;
    if (k == firsts.size()) firsts.push_back(y);
    kind_[static_cast<size_t>(y)] = static_cast<int>(k);
  }
}

const RowSpans::Run* RowSpans::Begin(int y) const {
  Seal();
  return runs_.data() + first_[static_cast<size_t>(y)];
}

const RowSpans::Run* RowSpans::End(int y) const {
  Seal();
  return runs_.data() + first_[static_cast<size_t>(y) + 1];
}

void RowSpans::Line(int x0, int y0, int x1, int y1, std::uint32_t pixel) {
  // The end point is left out in either direction: x from 0 to 5 covers 0 to 4, and from 5 to 0
  // covers 5 down to 1.
  if (y0 == y1) {
    if (x0 < x1)
      Add(y0, x0, x1 - 1, pixel);
    else if (x1 < x0)
      Add(y0, x1 + 1, x0, pixel);
    return;
  }
  // Slanted lines add nothing.
  if (x0 != x1) return;
  // Rows y0 on towards y1, y1 left out; only those inside the picture.
  if (y0 < y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) Add(y, x0, x0, pixel);
  } else {
    for (int y = std::min(y0, height_ - 1); y > std::max(y1, -1); --y) Add(y, x0, x0, pixel);
  }
}

void RowSpans::Rectangle(int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) Add(y, left, right - 1, pixel);
}

void RowSpans::Paint(int y, std::uint32_t* row) const {
  if (y < 0 || y >= height_) return;
  for (const Run *r = Begin(y), *end = End(y); r != end; ++r)
    std::fill(row + r->x0, row + r->x1 + 1, r->pixel);
}

void RowSpans::Paint(int y, std::uint32_t* row, int x0, int x1) const {
  if (y < 0 || y >= height_) return;
  for (const Run *r = Begin(y), *end = End(y); r != end; ++r) {
    // Limits each run to the columns x0 to x1, both included.
    const int a = std::max(r->x0, x0), b = std::min(r->x1, x1);
    if (a <= b) std::fill(row + a, row + b + 1, r->pixel);
  }
}

bool RowSpans::SameRuns(int a, int b) const {
  if (a < 0 || a >= height_ || b < 0 || b >= height_) return a == b;
  Seal();
  return kind_[static_cast<size_t>(a)] == kind_[static_cast<size_t>(b)];
}
