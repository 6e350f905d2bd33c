// The least a Qt Widgets program pays to show the displays: one plain widget
// per display window, of that window's outer size, whose whole image changes
// every turn (scrolled down one row, a new top row written) and is repainted
// once (one copy into the backing store and the flush to the window system).
// Run beside the program's own turn in the same process, it gives the floor
// that the program's drawing is measured against.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace bench_support {

class PlainScrollingWidget : public QWidget {
 public:
  PlainScrollingWidget(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    image_.fill(0xFF000000u);
    resize(width, height);
  }
  // Scrolls the image down one row, writes a new top row, asks for a repaint.
  void Turn(std::uint32_t seed) {
    const int h = image_.height(), w = image_.width();
    if (h >= 2)
      std::memmove(image_.scanLine(1), image_.constScanLine(0),
                   std::size_t(image_.bytesPerLine()) * std::size_t(h - 1));
    auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(0));
    for (int x = 0; x < w; ++x)
      row[x] = 0xFF000000u | ((seed + std::uint32_t(x)) * 2654435761u >> 8);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawImage(r, image_, r);
  }

 private:
  QImage image_;
};

// The calling thread's CPU time in seconds.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

class PlainWidgetFloor {
 public:
  // One widget of each size, placed at the given places.
  void Show(const std::vector<QRect>& windows) {
    for (const QRect& r : windows) {
      auto w = std::make_unique<PlainScrollingWidget>(r.width(), r.height());
      w->move(r.topLeft());
      w->show();
      widgets_.push_back(std::move(w));
    }
    QCoreApplication::processEvents();
  }
  void Hide() { widgets_.clear(); }
  // One turn of every widget and the pump that repaints them; returns the
  // GUI thread's CPU seconds it took.
  double Turn() {
    const double start = ThreadSeconds();
    ++seed_;
    for (const auto& w : widgets_) w->Turn(seed_);
    QCoreApplication::processEvents();
    return ThreadSeconds() - start;
  }

 private:
  std::vector<std::unique_ptr<PlainScrollingWidget>> widgets_;
  std::uint32_t seed_ = 0;
};

}  // namespace bench_support
