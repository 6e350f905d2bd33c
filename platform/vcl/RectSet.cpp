#include "platform/vcl/RectSet.h"

#include <algorithm>

namespace {

// Pieces of one added rectangle while the held ones are cut out of it.
constexpr std::size_t kMaxPieces = 4 * RectSet::kCapacity;

// Writes the parts of p outside e to out (at most four); returns their count.
std::size_t Subtract(const QRect& p, const QRect& e, QRect* out) {
  if (!p.intersects(e)) {
    out[0] = p;
    return 1;
  }
  std::size_t n = 0;
  if (p.top() < e.top())
    out[n++] = QRect(QPoint(p.left(), p.top()), QPoint(p.right(), e.top() - 1));
  if (p.bottom() > e.bottom())
    out[n++] = QRect(QPoint(p.left(), e.bottom() + 1), QPoint(p.right(), p.bottom()));
  const int top = std::max(p.top(), e.top()), bottom = std::min(p.bottom(), e.bottom());
  if (p.left() < e.left()) out[n++] = QRect(QPoint(p.left(), top), QPoint(e.left() - 1, bottom));
  if (p.right() > e.right())
    out[n++] = QRect(QPoint(e.right() + 1, top), QPoint(p.right(), bottom));
  return n;
}

// Whether a and b (disjoint) together form one rectangle.
bool Joinable(const QRect& a, const QRect& b) {
  if (a.top() == b.top() && a.bottom() == b.bottom())
    return a.right() + 1 == b.left() || b.right() + 1 == a.left();
  if (a.left() == b.left() && a.right() == b.right())
    return a.bottom() + 1 == b.top() || b.bottom() + 1 == a.top();
  return false;
}

}  // namespace

QRect RectSet::Bounds() const {
  QRect b;
  for (std::size_t i = 0; i < count_; ++i) b |= rects_[i];
  return b;
}

bool RectSet::Intersects(const QRect& r) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (rects_[i].intersects(r)) return true;
  return false;
}

void RectSet::Add(const QRect& r) {
  if (r.isEmpty()) return;
  // Rectangles the new one covers go; the rest are cut out of it.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count_; ++i)
    if (!r.contains(rects_[i])) rects_[kept++] = rects_[i];
  count_ = kept;
  QRect pieces[kMaxPieces], next[kMaxPieces];
  std::size_t n = 1;
  pieces[0] = r;
  for (std::size_t i = 0; i < count_ && n > 0; ++i) {
    std::size_t m = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (m + 4 > kMaxPieces) return CollapseToBounds(r);
      m += Subtract(pieces[k], rects_[i], next + m);
    }
    std::copy(next, next + m, pieces);
    n = m;
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!Append(pieces[k])) return CollapseToBounds(r);
}

bool RectSet::Append(const QRect& r) {
  for (std::size_t i = 0; i < count_; ++i)
    if (Joinable(rects_[i], r)) {
      rects_[i] |= r;
      return true;
    }
  if (count_ == kCapacity) return false;
  rects_[count_++] = r;
  return true;
}

void RectSet::CollapseToBounds(const QRect& extra) {
  const QRect b = Bounds() | extra;
  rects_[0] = b;
  count_ = 1;
}

void RectSet::IntersectWith(const QRect& r) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const QRect c = rects_[i] & r;
    if (!c.isEmpty()) rects_[kept++] = c;
  }
  count_ = kept;
}
