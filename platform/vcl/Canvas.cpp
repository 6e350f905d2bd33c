// The canvas rasteriser: lines, rectangles and pixel copies are ours (exact
// pixel rules, exactly self-inverse XOR modes); text, ellipses and rounded
// rectangles go through QPainter with anti-aliasing off.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace {

inline uint32_t ApplyMode(TPenMode mode, uint32_t pen, uint32_t dst) {
  uint32_t v;
  switch (mode) {
    case pmBlack:
      v = 0;
      break;
    case pmWhite:
      v = 0xFFFFFF;
      break;
    case pmNop:
      v = dst;
      break;
    case pmNot:
      v = ~dst;
      break;
    case pmCopy:
      v = pen;
      break;
    case pmNotCopy:
      v = ~pen;
      break;
    case pmMergePenNot:
      v = pen | ~dst;
      break;
    case pmMaskPenNot:
      v = pen & ~dst;
      break;
    case pmMergeNotPen:
      v = ~pen | dst;
      break;
    case pmMaskNotPen:
      v = ~pen & dst;
      break;
    case pmMerge:
      v = pen | dst;
      break;
    case pmNotMerge:
      v = ~(pen | dst);
      break;
    case pmMask:
      v = pen & dst;
      break;
    case pmNotMask:
      v = ~(pen & dst);
      break;
    case pmXor:
      v = pen ^ dst;
      break;
    case pmNotXor:
      v = ~(pen ^ dst);
      break;
    default:
      v = pen;
      break;
  }
  return 0xFF000000u | (v & 0xFFFFFFu);
}

QPainter::CompositionMode QtMode(TPenMode mode) {
  switch (mode) {
    case pmNotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case pmXor:
      return QPainter::RasterOp_SourceXorDestination;
    case pmNotCopy:
      return QPainter::RasterOp_NotSource;
    case pmNot:
      return QPainter::RasterOp_NotDestination;
    case pmMerge:
      return QPainter::RasterOp_SourceOrDestination;
    case pmMask:
      return QPainter::RasterOp_SourceAndDestination;
    default:
      return QPainter::CompositionMode_Source;
  }
}

// Dash patterns of one-pixel pens (on, off, on, off...).
const std::vector<int>* DashPattern(TPenStyle style) {
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case psDash:
      return &dash;
    case psDot:
      return &dot;
    case psDashDot:
      return &dashDot;
    case psDashDotDot:
      return &dashDotDot;
    default:
      return nullptr;
  }
}

}  // namespace

// One drawing operation on a canvas's device: resolves the image, origin and
// clip once, writes pixels, and reports the changed area at the end.
class CanvasRaster {
 public:
  explicit CanvasRaster(TCanvas& canvas) : canvas_(canvas) {
    CanvasDevice* d = canvas.Device();
    img_ = d ? d->Image() : nullptr;
    if (!img_ || img_->isNull()) {
      img_ = nullptr;
      return;
    }
    origin_ = d->Origin();
    const CanvasClip clip = d->Clip();
    bounds_ = clip.bounds & img_->rect();
    if (clip.parts.size() == 1) {
      bounds_ &= clip.parts[0];
    } else if (!clip.parts.empty()) {
      // Several parts: the bounds shrink to the parts that remain in them.
      parts_ = clip.parts;
      QRect used;
      for (const QRect& p : parts_) used |= p & bounds_;
      bounds_ = used;
    }
    bx0_ = bounds_.left();
    by0_ = bounds_.top();
    bx1_ = bounds_.right();
    by1_ = bounds_.bottom();
    bits_ = reinterpret_cast<uint32_t*>(img_->bits());
    stride_ = img_->bytesPerLine() / 4;
  }
  ~CanvasRaster() {
    if (img_ && dx0_ <= dx1_) canvas_.Device()->Changed(TRect(dx0_, dy0_, dx1_ + 1, dy1_ + 1));
  }
  bool ok() const { return img_ != nullptr && !bounds_.isEmpty(); }
  QImage* image() const { return img_; }
  TPoint origin() const { return origin_; }
  // The clip's bounding rectangle, image coordinates.
  const QRect& bounds() const { return bounds_; }
  // Calls f with each rectangle of the clip, image coordinates.
  template <class F>
  void ForEachClipRect(F f) const {
    if (parts_.empty()) {
      f(bounds_);
      return;
    }
    for (const QRect& p : parts_) {
      const QRect c = p & bounds_;
      if (!c.isEmpty()) f(c);
    }
  }
  // Limits a painter to the clip.
  void ClipPainter(QPainter& p) const {
    if (parts_.empty()) {
      p.setClipRect(bounds_);
      return;
    }
    QRegion region;
    ForEachClipRect([&](const QRect& c) { region += c; });
    p.setClipRegion(region);
  }

  bool InClip(int x, int y) const {
    if (x < bx0_ || x > bx1_ || y < by0_ || y > by1_) return false;
    if (parts_.empty()) return true;
    for (const QRect& p : parts_)
      if (p.contains(x, y)) return true;
    return false;
  }
  // Whether the clip is one rectangle holding every pixel of the canvas
  // rectangle with inclusive corners (x0, y0) and (x1, y1).
  bool Holds(int x0, int y0, int x1, int y1) const {
    return parts_.empty() && x0 + origin_.x >= bx0_ && x1 + origin_.x <= bx1_ &&
           y0 + origin_.y >= by0_ && y1 + origin_.y <= by1_;
  }
  // A pixel the clip is known to hold, canvas coordinates; the caller marks
  // what it changed.
  uint32_t& PixelAt(int cx, int cy) { return bits_[(cy + origin_.y) * stride_ + cx + origin_.x]; }
  // Marks the canvas rectangle with inclusive corners as changed.
  void MarkCanvas(int x0, int y0, int x1, int y1) {
    Mark(x0 + origin_.x, y0 + origin_.y, x1 + origin_.x, y1 + origin_.y);
  }
  // One pixel, canvas coordinates.
  void Plot(int cx, int cy, uint32_t color, TPenMode mode) {
    const int x = cx + origin_.x, y = cy + origin_.y;
    if (!InClip(x, y)) return;
    uint32_t& p = bits_[y * stride_ + x];
    p = ApplyMode(mode, color, p);
    Mark(x, y, x, y);
  }
  // Pixels x0..x1 (inclusive) of row y, canvas coordinates.
  void Span(int cy, int cx0, int cx1, uint32_t color, TPenMode mode) {
    if (cx1 < cx0) return;
    const int y = cy + origin_.y;
    int x0 = cx0 + origin_.x, x1 = cx1 + origin_.x;
    if (y < by0_ || y > by1_) return;
    x0 = std::max(x0, bx0_);
    x1 = std::min(x1, bx1_);
    if (x1 < x0) return;
    uint32_t* row = bits_ + y * stride_;
    if (parts_.empty()) {
      FillRow(row, x0, x1, color, mode);
      Mark(x0, y, x1, y);
      return;
    }
    for (const QRect& r : parts_) {
      if (y < r.top() || y > r.bottom()) continue;
      const int a = std::max(x0, r.left()), b = std::min(x1, r.right());
      if (a > b) continue;
      FillRow(row, a, b, color, mode);
      Mark(a, y, b, y);
    }
  }
  void MarkRect(const QRect& r) {
    const QRect c = r & bounds_;
    if (!c.isEmpty()) Mark(c.left(), c.top(), c.right(), c.bottom());
  }

 private:
  static void FillRow(uint32_t* row, int x0, int x1, uint32_t color, TPenMode mode) {
    if (mode == pmCopy) {
      std::fill(row + x0, row + x1 + 1, 0xFF000000u | color);
      return;
    }
    for (int x = x0; x <= x1; ++x) row[x] = ApplyMode(mode, color, row[x]);
  }
  void Mark(int x0, int y0, int x1, int y1) {
    dx0_ = std::min(dx0_, x0);
    dy0_ = std::min(dy0_, y0);
    dx1_ = std::max(dx1_, x1);
    dy1_ = std::max(dy1_, y1);
  }

  TCanvas& canvas_;
  QImage* img_ = nullptr;
  TPoint origin_;
  // The clip: bounds_, cut to parts_ unless that is empty.
  QRect bounds_;
  std::span<const QRect> parts_;
  int bx0_ = 0, by0_ = 0, bx1_ = -1, by1_ = -1;  // bounds_, inclusive
  uint32_t* bits_ = nullptr;
  int stride_ = 0;
  // The changed area, inclusive; empty while dx0_ > dx1_.
  int dx0_ = 1 << 30, dy0_ = 1 << 30, dx1_ = -(1 << 30), dy1_ = -(1 << 30);
};

namespace {

uint32_t PenRgb(const TPen* pen) { return ColorToQRgb(pen->Color) & 0xFFFFFF; }
uint32_t BrushRgb(const TBrush* brush) { return ColorToQRgb(brush->Color) & 0xFFFFFF; }

// The square stamp of a pen of width w covers offsets lo..hi around a point.
void StampRange(int w, int& lo, int& hi) {
  lo = -(w / 2);
  hi = lo + w - 1;
}

// Draws a line from (x0, y0) to (x1, y1) without its end point. Every pixel
// is touched once, also for wide pens, so XOR modes stay self-inverse.
// Coordinates beyond this reach no surface; a line that goes past it is cut
// to it first, so absurd end points (from a damaged design, say) neither
// overflow the stepping arithmetic nor loop for billions of steps. Lines
// inside it are drawn uncut, so redrawing one always touches the same pixels.
constexpr int64_t kLineReach = 1 << 20;

bool CutLineToReach(int& x0, int& y0, int& x1, int& y1) {
  auto inside = [](int64_t v) { return v >= -kLineReach && v <= kLineReach; };
  if (inside(x0) && inside(y0) && inside(x1) && inside(y1)) return true;
  // Liang-Barsky clipping in double precision against the reach box.
  const double fx0 = x0, fy0 = y0, ddx = double(x1) - x0, ddy = double(y1) - y0;
  double t0 = 0.0, t1 = 1.0;
  const double lim = double(kLineReach);
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx0 + lim, lim - fx0, fy0 + lim, lim - fy0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  x1 = int(std::lround(fx0 + t1 * ddx));
  y1 = int(std::lround(fy0 + t1 * ddy));
  x0 = int(std::lround(fx0 + t0 * ddx));
  y0 = int(std::lround(fy0 + t0 * ddy));
  return true;
}

// Visits the points of the line from (x0, y0) to (x1, y1) in order, end point
// excluded (Bresenham).
template <class Visit>
void WalkLine(int x0, int y0, int x1, int y1, Visit visit) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    visit(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void RasterLine(CanvasRaster& r, int x0, int y0, int x1, int y1, const TPen* pen, int& phase) {
  const TPenStyle style = pen->Style;
  if (style == psClear) return;
  if (!CutLineToReach(x0, y0, x1, y1)) return;
  const TPenMode mode = pen->Mode;
  const uint32_t color = PenRgb(pen);
  const int width = std::max(1, int(pen->Width));

  if (width == 1) {
    const std::vector<int>* dash = DashPattern(style);
    // A solid level line is one run of the pixels the walk would visit.
    if (!dash && y0 == y1) {
      if (x0 < x1)
        r.Span(y0, x0, x1 - 1, color, mode);
      else if (x1 < x0)
        r.Span(y0, x1 + 1, x0, color, mode);
      return;
    }
    // A solid line wholly inside a plain clip needs no test per pixel.
    const int lx = std::min(x0, x1), ly = std::min(y0, y1), hx = std::max(x0, x1),
              hy = std::max(y0, y1);
    if (!dash && r.Holds(lx, ly, hx, hy)) {
      if (mode == pmCopy) {
        const uint32_t pixel = 0xFF000000u | color;
        WalkLine(x0, y0, x1, y1, [&](int x, int y) { r.PixelAt(x, y) = pixel; });
      } else {
        WalkLine(x0, y0, x1, y1, [&](int x, int y) {
          uint32_t& p = r.PixelAt(x, y);
          p = ApplyMode(mode, color, p);
        });
      }
      if (x0 != x1 || y0 != y1) r.MarkCanvas(lx, ly, hx, hy);
      return;
    }
    int period = 0;
    if (dash)
      for (int v : *dash) period += v;
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
      bool on = true;
      if (dash) {
        int pos = phase % period;
        for (size_t i = 0; i < dash->size(); ++i) {
          if (pos < (*dash)[i]) {
            on = (i % 2) == 0;
            break;
          }
          pos -= (*dash)[i];
        }
        ++phase;
      }
      if (on) r.Plot(x, y, color, mode);
    });
    return;
  }

  // Wide pens: the union of square stamps along the path is one run per
  // row, so collect each row's extent first and fill it once.
  int lo, hi;
  StampRange(width, lo, hi);
  const int ymin = std::min(y0, y1) + lo;
  const int rows = std::abs(y1 - y0) + width;
  static thread_local std::vector<std::pair<int, int>> extent;
  extent.assign(static_cast<size_t>(rows), {1 << 30, -(1 << 30)});
  bool any = false;
  WalkLine(x0, y0, x1, y1, [&](int x, int y) {
    any = true;
    for (int yy = y + lo; yy <= y + hi; ++yy) {
      auto& e = extent[static_cast<size_t>(yy - ymin)];
      e.first = std::min(e.first, x + lo);
      e.second = std::max(e.second, x + hi);
    }
  });
  if (!any) return;
  for (int i = 0; i < rows; ++i) {
    const auto& e = extent[static_cast<size_t>(i)];
    if (e.first <= e.second) r.Span(ymin + i, e.first, e.second, color, mode);
  }
}

// Normalises a rectangle so Left <= Right and Top <= Bottom.
TRect Normalised(int x1, int y1, int x2, int y2) {
  return TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// A QPainter on the raster's image, clipped and translated to the canvas.
void SetUpPainter(QPainter& p, CanvasRaster& r) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  r.ClipPainter(p);
  p.translate(r.origin().x, r.origin().y);
}

QString ToQString(const AnsiString& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// --- TCanvas ---------------------------------------------------------------

TCanvas::TCanvas(CanvasDevice* device)
    : Pen(new TPen), Brush(new TBrush), Font(new TFont), device_(device) {}

TCanvas::~TCanvas() {
  delete Pen;
  delete Brush;
  delete Font;
}

void TCanvas::MoveTo(int X, int Y) {
  pen_pos_ = TPoint(X, Y);
  dash_phase_ = 0;
}

void TCanvas::LineTo(int X, int Y) {
  {
    CanvasRaster r(*this);
    if (r.ok()) RasterLine(r, pen_pos_.x, pen_pos_.y, X, Y, Pen, dash_phase_);
  }
  pen_pos_ = TPoint(X, Y);
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  CanvasRaster r(*this);
  int phase = 0;
  if (r.ok())
    for (size_t i = 1; i < Points.size(); ++i)
      RasterLine(r, Points[i - 1].x, Points[i - 1].y, Points[i].x, Points[i].y, Pen, phase);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const TRect rc = Normalised(X1, Y1, X2, Y2);
  if (rc.Width() == 0 || rc.Height() == 0) return;
  // Filled and framed in one colour, a rectangle is a plain fill.
  const bool oneColour =
      Pen->Style == psClear || (Pen->Width <= 1 && PenRgb(Pen) == BrushRgb(Brush));
  if (Pen->Mode == pmCopy && Brush->Style != bsClear && oneColour &&
      OfferWholeFill(rc, BrushRgb(Brush)))
    return;
  CanvasRaster r(*this);
  if (!r.ok()) return;
  const TPenMode mode = Pen->Mode;
  const bool fill = Brush->Style != bsClear;
  const uint32_t brush = BrushRgb(Brush);
  const int right = rc.Right - 1, bottom = rc.Bottom - 1;  // inclusive
  if (Pen->Style == psClear) {
    if (fill)
      for (int y = rc.Top; y <= bottom; ++y) r.Span(y, rc.Left, right, brush, mode);
    return;
  }
  // The frame is the pen's square stamp run along the edge pixels; the fill
  // is what lies inside it. Each pixel is written once.
  int lo, hi;
  StampRange(std::max(1, int(Pen->Width)), lo, hi);
  const uint32_t pen = PenRgb(Pen);
  const int ox0 = rc.Left + lo, ox1 = right + hi, oy0 = rc.Top + lo, oy1 = bottom + hi;
  const int ix0 = rc.Left + hi + 1, ix1 = right + lo - 1, iy0 = rc.Top + hi + 1,
            iy1 = bottom + lo - 1;
  const bool hole = ix0 <= ix1 && iy0 <= iy1;
  for (int y = oy0; y <= oy1; ++y) {
    if (hole && y >= iy0 && y <= iy1) {
      r.Span(y, ox0, ix0 - 1, pen, mode);
      if (fill) r.Span(y, ix0, ix1, brush, mode);
      r.Span(y, ix1 + 1, ox1, pen, mode);
    } else {
      r.Span(y, ox0, ox1, pen, mode);
    }
  }
}

void TCanvas::FillRect(const TRect& rc) {
  if (Brush->Style == bsClear || rc.Right <= rc.Left || rc.Bottom <= rc.Top) return;
  if (OfferWholeFill(rc, BrushRgb(Brush))) return;
  CanvasRaster r(*this);
  if (!r.ok()) return;
  const uint32_t brush = BrushRgb(Brush);
  for (int y = rc.Top; y < rc.Bottom; ++y) r.Span(y, rc.Left, rc.Right - 1, brush, pmCopy);
}

void TCanvas::FrameRect(const TRect& rc) {
  if (rc.Right <= rc.Left || rc.Bottom <= rc.Top) return;
  CanvasRaster r(*this);
  if (!r.ok()) return;
  const uint32_t brush = BrushRgb(Brush);
  const int right = rc.Right - 1, bottom = rc.Bottom - 1;
  for (int y = rc.Top; y <= bottom; ++y) {
    if (y == rc.Top || y == bottom) {
      r.Span(y, rc.Left, right, brush, pmCopy);
    } else {
      r.Span(y, rc.Left, rc.Left, brush, pmCopy);
      if (right != rc.Left) r.Span(y, right, right, brush, pmCopy);
    }
  }
}

namespace {
// Shared set-up of the figures Qt draws: pen and brush in the canvas's
// colours and mode, the figure's box covering [x1, x2) x [y1, y2).
template <class Draw>
void PaintFigure(TCanvas& c, const TRect& rc, Draw draw) {
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  CanvasRaster r(c);
  if (!r.ok()) return;
  QPainter p(r.image());
  SetUpPainter(p, r);
  p.setCompositionMode(QtMode(c.Pen->Mode));
  if (c.Pen->Style == psClear) {
    p.setPen(Qt::NoPen);
  } else {
    QPen pen(QColor::fromRgb(ColorToQRgb(c.Pen->Color)));
    pen.setWidth(std::max(1, int(c.Pen->Width)));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
  }
  if (c.Brush->Style == bsClear)
    p.setBrush(Qt::NoBrush);
  else
    p.setBrush(QColor::fromRgb(ColorToQRgb(c.Brush->Color)));
  const QRect box(rc.Left, rc.Top, rc.Width() - 1, rc.Height() - 1);
  draw(p, box);
  r.MarkRect(p.transform().mapRect(box).adjusted(-c.Pen->Width, -c.Pen->Width, c.Pen->Width,
                                                 c.Pen->Width));
}
}  // namespace

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  PaintFigure(*this, Normalised(X1, Y1, X2, Y2),
              [](QPainter& p, const QRect& box) { p.drawEllipse(box); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  PaintFigure(*this, Normalised(X1, Y1, X2, Y2), [X3, Y3](QPainter& p, const QRect& box) {
    p.drawRoundedRect(box, X3 / 2.0, Y3 / 2.0);
  });
}

int TCanvas::TextWidth(const AnsiString& Text) {
  return QFontMetrics(Font->ToQFont()).horizontalAdvance(ToQString(Text));
}

int TCanvas::TextHeight(const AnsiString& Text) { return QFontMetrics(Font->ToQFont()).height(); }

namespace {
void DrawText(TCanvas& c, const TRect* clipTo, int X, int Y, const AnsiString& Text) {
  CanvasRaster r(c);
  if (!r.ok()) return;
  const QFont font = c.Font->ToQFont();
  const QFontMetrics fm(font);
  const QString s = ToQString(Text);
  const int w = fm.horizontalAdvance(s), h = fm.height();
  QPainter p(r.image());
  SetUpPainter(p, r);
  QRect area(X, Y, w, h);
  if (clipTo) {
    const QRect box(clipTo->Left, clipTo->Top, clipTo->Width(), clipTo->Height());
    p.setClipRect(box, Qt::IntersectClip);
    if (c.Brush->Style != bsClear) p.fillRect(box, QColor::fromRgb(ColorToQRgb(c.Brush->Color)));
    area = area.united(box);
  } else if (c.Brush->Style != bsClear) {
    p.fillRect(area, QColor::fromRgb(ColorToQRgb(c.Brush->Color)));
  }
  p.setFont(font);
  p.setPen(QColor::fromRgb(ColorToQRgb(c.Font->Color)));
  p.drawText(QPoint(X, Y + fm.ascent()), s);
  r.MarkRect(area.translated(r.origin().x, r.origin().y));
}
}  // namespace

void TCanvas::TextOut(int X, int Y, const AnsiString& Text) {
  DrawText(*this, nullptr, X, Y, Text);
  pen_pos_ = TPoint(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& rc, int X, int Y, const AnsiString& Text) {
  DrawText(*this, &rc, X, Y, Text);
}

TColor TCanvas::GetPixel(int X, int Y) {
  CanvasRaster r(*this);
  if (!r.ok()) return TColor(-1);
  const int x = X + r.origin().x, y = Y + r.origin().y;
  if (!r.InClip(x, y)) return TColor(-1);
  return QRgbToColor(reinterpret_cast<const uint32_t*>(r.image()->constScanLine(y))[x]);
}

void TCanvas::SetPixel(int X, int Y, TColor color) {
  CanvasRaster r(*this);
  if (r.ok()) r.Plot(X, Y, ColorToQRgb(color) & 0xFFFFFF, pmCopy);
}

CanvasPixels::Ref::operator TColor() const { return c_->GetPixel(x_, y_); }
CanvasPixels::Ref& CanvasPixels::Ref::operator=(TColor color) {
  c_->SetPixel(x_, y_, color);
  return *this;
}

TRect TCanvas::GetClipRect() {
  CanvasRaster r(*this);
  if (!r.ok()) return TRect();
  const QRect b = r.bounds();
  return TRect(b.left() - r.origin().x, b.top() - r.origin().y, b.right() + 1 - r.origin().x,
               b.bottom() + 1 - r.origin().y);
}

// --- Copies ----------------------------------------------------------------

namespace {
// Copies src (image coordinates, may extend past the image) to dst (canvas
// coordinates of the raster), nearest pixel when the sizes differ. Pixels
// whose source lies outside the source image are left alone.
// srcBounds: the source's pixels within srcImage.
void Blit(CanvasRaster& r, const TRect& dst, const QImage& srcImage, const QRect& srcBounds,
          const TRect& src) {
  // Mirrored (negative) rectangles are not supported: nothing is copied.
  const int dw = dst.Width(), dh = dst.Height(), sw = src.Width(), sh = src.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  QImage* out = r.image();
  const bool same = out == &srcImage;
  const TPoint o = r.origin();
  // A copy within one image needs a snapshot of the source unless it is a
  // plain shift, which memmove handles row by row in the right order. The
  // snapshot holds only the part of the source rectangle inside the image;
  // (fromX, fromY) is where that part starts in the image.
  const bool shift = dw == sw && dh == sh;
  QImage snapshot;
  const QImage* from = &srcImage;
  int fromX = 0, fromY = 0;
  if (same && !shift) {
    const QRect part = QRect(src.Left, src.Top, sw, sh) & srcBounds;
    if (part.isEmpty()) return;
    snapshot = srcImage.copy(part);
    from = &snapshot;
    fromX = part.left();
    fromY = part.top();
  }
  r.ForEachClipRect([&](const QRect& c) {
    if (shift) {
      // Rows in an order that never reads a row already overwritten.
      const int offX = src.Left - dst.Left, offY = src.Top - dst.Top;
      QRect d = QRect(dst.Left + o.x, dst.Top + o.y, dw, dh) & c;
      d &= srcBounds.translated(-offX + o.x, -offY + o.y);
      if (d.isEmpty()) return;
      const bool up = same && offY < 0;
      for (int i = 0; i < d.height(); ++i) {
        const int y = up ? d.bottom() - i : d.top() + i;
        const int sy = y - o.y + offY;
        const uint32_t* s =
            reinterpret_cast<const uint32_t*>(from->constScanLine(sy)) + (d.left() - o.x + offX);
        uint32_t* t = reinterpret_cast<uint32_t*>(out->scanLine(y)) + d.left();
        std::memmove(t, s, size_t(d.width()) * 4);
      }
      r.MarkRect(d);
      return;
    }
    // Stretched: nearest source pixel for each destination pixel.
    const QRect d = QRect(dst.Left + o.x, dst.Top + o.y, dw, dh) & c;
    for (int y = d.top(); y <= d.bottom(); ++y) {
      const int j = y - (dst.Top + o.y);
      const int sy = src.Top + static_cast<int>((static_cast<long long>(j) * sh) / dh);
      if (sy < srcBounds.top() || sy > srcBounds.bottom()) continue;
      const uint32_t* srow = reinterpret_cast<const uint32_t*>(from->constScanLine(sy - fromY));
      uint32_t* trow = reinterpret_cast<uint32_t*>(out->scanLine(y));
      for (int x = d.left(); x <= d.right(); ++x) {
        const int i = x - (dst.Left + o.x);
        const int sx = src.Left + static_cast<int>((static_cast<long long>(i) * sw) / dw);
        if (sx < srcBounds.left() || sx > srcBounds.right()) continue;
        trow[x] = srow[sx - fromX];
      }
    }
    r.MarkRect(d);
  });
}
}  // namespace

QRect CanvasDevice::Extent() {
  QImage* image = Image();
  return image ? image->rect() : QRect();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  if (!Source || !Source->Device() || !device_) return;
  CanvasDevice* from = Source->Device();
  const TPoint so = from->Origin();
  const TRect src(SourceRect.Left + so.x, SourceRect.Top + so.y, SourceRect.Right + so.x,
                  SourceRect.Bottom + so.y);
  const QRect extent = from->Extent();
  // A plain copy from another canvas's pixels writes every pixel of Dest
  // whatever it held.
  if (Source != this && Dest.Width() == SourceRect.Width() &&
      Dest.Height() == SourceRect.Height() &&
      extent.contains(QRect(src.Left, src.Top, src.Width(), src.Height()))) {
    const TPoint o = device_->Origin();
    device_->WillOverwrite(QRect(Dest.Left + o.x, Dest.Top + o.y, Dest.Width(), Dest.Height()));
  }
  QImage* srcImage = from->Image();
  if (!srcImage || srcImage->isNull()) return;
  CanvasRaster r(*this);
  if (r.ok()) Blit(r, Dest, *srcImage, extent, src);
}

void TCanvas::Draw(int X, int Y, TBitmap* Graphic) {
  if (!Graphic || Graphic->Empty) return;
  const int w = Graphic->Width, h = Graphic->Height;
  StretchDraw(TRect(X, Y, X + w, Y + h), Graphic);
}

void TCanvas::StretchDraw(const TRect& rc, TBitmap* Graphic) {
  if (!Graphic || Graphic->Empty || rc.Right <= rc.Left || rc.Bottom <= rc.Top) return;
  // A bitmap of one colour that holds no pixels is drawn as that colour,
  // without taking its pixels.
  uint32_t blank = 0;
  if (Graphic->Blank(&blank)) {
    if (OfferWholeFill(rc, blank & 0xFFFFFF)) return;
    CanvasRaster r(*this);
    if (!r.ok()) return;
    for (int y = rc.Top; y < rc.Bottom; ++y) r.Span(y, rc.Left, rc.Right - 1, blank, pmCopy);
    return;
  }
  CanvasDevice* from = Graphic->Canvas->Device();
  QImage* image = from->Image();
  if (!image || image->isNull() || !device_) return;
  const TPoint go = from->Origin();
  const int w = Graphic->Width, h = Graphic->Height;
  // At its own size the bitmap may be shown where it is, without a copy.
  if (rc.Width() == w && rc.Height() == h) {
    const TPoint o = device_->Origin();
    if (device_->ShowImage(QRect(rc.Left + o.x, rc.Top + o.y, w, h), *image, QPoint(go.x, go.y)))
      return;
  }
  CanvasRaster r(*this);
  if (r.ok()) Blit(r, rc, *image, from->Extent(), TRect(go.x, go.y, go.x + w, go.y + h));
}

bool TCanvas::OfferWholeFill(const TRect& rc, uint32_t rgb) {
  CanvasDevice* d = Device();
  if (d == nullptr) return false;
  const TPoint o = d->Origin();
  return d->FillWhole(QRect(rc.Left + o.x, rc.Top + o.y, rc.Width(), rc.Height()),
                      0xFF000000u | rgb);
}
