// An area of pixels held as a few disjoint rectangles in fixed storage, so
// that collecting invalidated areas and clipping to them allocates nothing.
// Added rectangles are kept exactly (an overlap is cut away, neighbours of
// one height or width are joined) while they fit; an area that would need
// more rectangles than the storage holds becomes its bounding rectangle.
#pragma once

#include <QRect>
#include <array>
#include <cstddef>
#include <span>

class RectSet {
 public:
  static constexpr std::size_t kCapacity = 32;

  bool Empty() const { return count_ == 0; }
  void Clear() { count_ = 0; }
  // The disjoint rectangles of the area.
  std::span<const QRect> Rects() const { return {rects_.data(), count_}; }
  QRect Bounds() const;
  bool Intersects(const QRect& r) const;

  void Add(const QRect& r);
  // Cuts the area to r.
  void IntersectWith(const QRect& r);

 private:
  // Appends r (disjoint from every rectangle held), joining it to a
  // neighbour that shares a whole edge; false when the storage is full.
  bool Append(const QRect& r);
  void CollapseToBounds(const QRect& extra);

  std::array<QRect, kCapacity> rects_;
  std::size_t count_ = 0;
};
