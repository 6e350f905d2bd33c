#include "platform/vcl/ScreenLimits.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMinimumLimit = 4096;
// How much of the title bar must stay on a screen to grab the window by it.
constexpr int kVisibleTitleWidth = 48;

std::vector<QRect> ScreenAreas() {
  std::vector<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->geometry());
  if (areas.empty()) areas.push_back(QRect(0, 0, 1024, 768));
  return areas;
}

// The point nearest to value inside [low, high] (high below low counts as
// low: a screen narrower than the visible part).
long long Nearest(long long value, long long low, long long high) {
  return std::clamp(value, low, std::max(low, high));
}

}  // namespace

int LargestScreenWidth() {
  int widest = 0;
  for (const QRect& area : ScreenAreas()) widest = std::max(widest, area.width());
  return widest;
}

int LargestScreenHeight() {
  int tallest = 0;
  for (const QRect& area : ScreenAreas()) tallest = std::max(tallest, area.height());
  return tallest;
}

int MaxWindowWidth() { return std::max(kMinimumLimit, LargestScreenWidth()); }

int MaxWindowHeight() { return std::max(kMinimumLimit, LargestScreenHeight()); }

TPoint KeepTitleBarOnScreen(TPoint topLeft, int width, int titleHeight) {
  const long long visible = std::clamp(width, 1, kVisibleTitleWidth);
  const long long title = std::max(1, titleHeight);
  TPoint best = topLeft;
  long long bestDistance = LLONG_MAX;
  for (const QRect& area : ScreenAreas()) {
    // Left so that at least `visible` pixels of the bar are across the
    // screen's left or right edge; top so that the bar is wholly on it.
    const long long left =
        Nearest(topLeft.x, area.left() + visible - width, area.left() + area.width() - visible);
    const long long top = Nearest(topLeft.y, area.top(), area.top() + area.height() - title);
    const long long distance = std::abs(left - topLeft.x) + std::abs(top - topLeft.y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = TPoint(static_cast<int>(left), static_cast<int>(top));
    }
  }
  return best;
}
