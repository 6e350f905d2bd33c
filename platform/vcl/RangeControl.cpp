/*
 * Code's changes of Min, Max and Position go through SetRange, which settles them at once or,
 * during loading, only stores them for Loaded to settle; the user's moves come through UserMoved.
 */
#include "platform/vcl/RangeControl.h"

#include <algorithm>

#include "platform/vcl/FormResource.h"

void TRangeControl::UserMoved(int value) {
  if (value == position_) return;
  position_ = value;
  if (!Loading()) FireEvent(OnChange, this);
}

void TRangeControl::SetRange(int position, int min, int max) {
  if (Loading()) {
    position_ = position;
    min_ = min;
    max_ = max;
    return;
  }
  if (max < min) max = min;
  position = std::clamp(position, min, max);
  const bool moved = position != position_;
  min_ = min;
  max_ = max;
  position_ = position;
  SyncWidget();
  // Runs last, so a handler reads the settled range and position.
  if (moved) FireEvent(OnChange, this);
}

void TRangeControl::Loaded() {
  TWinControl::Loaded();
  // std::clamp needs ordered bounds, so this comes first.
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
  SyncWidget();
}

// Outside loading, a bound moved past the other drags it along: from 0..10 at 5, SetMin(20) gives
// 20..20 at 20.
void TRangeControl::SetMin(int v) { SetRange(position_, v, Loading() ? max_ : std::max(v, max_)); }
void TRangeControl::SetMax(int v) { SetRange(position_, Loading() ? min_ : std::min(v, min_), v); }
void TRangeControl::SetPosition(int v) { SetRange(v, min_, max_); }

bool TRangeControl::ReadProperty(const std::string& name, const ResourceValue& v,
                                 ResourceReader& r) {
  if (ReadRangeProperty(*this, name, v, r)) return true;
  if (name == "OnChange")
    OnChange = r.Handler<TNotifyEvent>(v);
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}
