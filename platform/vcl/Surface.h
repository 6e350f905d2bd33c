// The surface of a container control: an RGB32 image of its client area
// on which graphic controls and canvas drawing are painted, shown below the
// container's child widgets. It keeps the pending (invalid) region, paints it
// when events are pumped or on request, and routes mouse events to the
// graphic controls with press capture.
//
// A scrolled surface (a form whose controls reach past its client area)
// shows its client area from a scroll position on: the image holds what is
// in view, and client point p lies at image point p - Scroll(). Controls,
// canvases and mouse events all keep client coordinates; only the image and
// the widget's own coordinates are shifted.
#pragma once

#include <QImage>
#include <QWidget>

class QPainter;
#include <memory>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/RectSet.h"

class ControlSurface : public QWidget {
 public:
  explicit ControlSurface(TWinControl* owner, QWidget* parent = nullptr);
  ~ControlSurface() override;

  TWinControl* OwnerControl() const { return owner_; }
  // The surface's image with every pixel in it (what is shown by reference
  // copied in first).
  QImage& Image() {
    TakeShownImages(image_.rect());
    return image_;
  }
  // Where drawing within `area` goes: the surface's own image, with what is
  // shown by reference in that area copied in first.
  QImage* TargetFor(const QRect& area) {
    TakeShownImages(area);
    return &image_;
  }
  bool HasImage() const { return !image_.isNull(); }
  QRect ImageRect() const { return image_.rect(); }
  // Shows `image`, from its point `from` on, in `area` without copying its
  // pixels: the paint copies them straight from it into the window. The
  // image's owner leaves them as they are while the surface holds them (it
  // writes to another buffer). They are copied into the surface's image only
  // when something else draws in that area or the image is read.
  void ShowImage(const QRect& area, const QImage& image, const QPoint& from);
  // The clip of the paint pass under way; drawing is limited to it.
  bool Painting() const { return painting_; }
  const RectSet& PaintClip() const { return paint_clip_; }
  const QRect& PaintBounds() const { return paint_bounds_; }
  TCanvas* Canvas() const { return canvas_.get(); }

  // The client point shown at the image's top-left corner.
  QPoint Scroll() const { return scroll_; }
  // Shows the client area from `at` on: the image is painted anew at once
  // (unless a paint pass is under way, which paints it when done).
  void ScrollTo(QPoint at);

  // Resizes the image to the client size (kept pixels stay; everything is
  // then pending, as a window is repainted whole after a resize).
  void SetClientSize(int width, int height);

  // Marks `r` (client coordinates) for painting.
  void Invalidate(const QRect& r);
  void InvalidateAll() { Invalidate(image_.rect().translated(scroll_)); }
  bool HasPending() const { return !pending_.Empty(); }
  // Paints the pending region now: clear to the owner's colour, the owner's
  // PaintWindow, the graphic controls in z-order.
  void FlushPending();
  // Pixels changed outside painting: show them.
  void ImageChanged(const QRect& r) { ShowChanged(r); }
  // A control leaves the surface: forget it as mouse target.
  void ControlRemoved(TControl* c);
  TControl* Capture() const { return Captured(); }

  // A modal pop-up (menu, dialog) took the mouse: the releases of the
  // buttons held now go to it, so every capture taken so far ends. Surfaces
  // forget their capture when their next mouse event arrives.
  static void EndCaptures() { ++capture_epoch_; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // A form's surface hands the wheel to the form, which scrolls.
  void wheelEvent(QWheelEvent* e) override;

 private:
  class Device;
  // Paints paint_clip_, which FlushPending has filled.
  void PaintClipArea();
  void PostFlush();
  // Asks Qt to show the image in r; an area already asked for since the
  // last paint event is not asked for again.
  void ShowChanged(const QRect& r);
  // An image shown by reference in `area` of the surface: its pixels from
  // `from` on. Areas of shown images never overlap.
  struct Shown {
    QRect area;
    QImage image;
    QPoint from;
  };
  // Copies the shown images that meet `area` into the surface's image and
  // lets them go.
  void TakeShownImages(const QRect& area);
  void CopyIn(const Shown& shown);
  // Copies r into the painter: the parts under shown images from them, the
  // rest from the surface's image.
  void PaintRect(QPainter& p, const QRect& r, size_t next) const;
  // The mouse's targets at p, client coordinates.
  TControl* ControlAt(const QPoint& p) const;
  TControl* TargetAt(const QPoint& p) const;
  TPoint Local(TControl* c, const QPoint& p) const;
  void UpdateCursor(TControl* hover);
  // The captured control, unless a pop-up ended the capture since.
  TControl* Captured() const { return capture_epoch_ == captured_in_ ? capture_ : nullptr; }
  void SetCapture(TControl* c) {
    capture_ = c;
    captured_in_ = capture_epoch_;
  }

  TWinControl* owner_;
  QImage image_;
  QPoint scroll_;
  std::vector<Shown> shown_images_;
  RectSet pending_;
  bool flush_posted_ = false;
  bool painting_ = false;
  RectSet paint_clip_;
  QRect paint_bounds_;
  // What was asked of Qt to show since the last paint event.
  QRect shown_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<TCanvas> canvas_;
  TControl* capture_ = nullptr;
  unsigned captured_in_ = 0;
  static inline unsigned capture_epoch_ = 0;
  TControl* click_target_ = nullptr;
  // Controls being dispatched to (nested when handlers pump events).
  std::vector<TControl*> dispatching_;
};

// Offers `image` (from its point `from` on) for `area` of the surface, cut to
// a canvas's clip: shown by reference when the clip is one rectangle and
// meets the area; false when the caller must copy the pixels itself.
bool ShowWithin(ControlSurface& surface, const CanvasClip& clip, const QRect& area,
                const QImage& image, const QPoint& from);

// The Qt cursor shape of a cursor value.
Qt::CursorShape CursorShapeOf(TCursor cursor);
// The mouse button of a Qt button; false for buttons the controls ignore.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& out);
