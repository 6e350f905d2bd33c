/*
 * Draws a dial and turns mouse positions into values. Paint maps the value to an angle on the
 * sweep, and ValueAt maps a point back to a value; both take the centre from Layout, so the
 * pointer and the mouse agree. Changes by code, by mouse and by a new range all go through
 * SetValue, which clamps, repaints and runs the event. The value format also sets the step in
 * which the user can turn the dial.
 */
#include "platform/components/AbDial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/vcl/FormResource.h"

namespace {
// The pointer sweeps 270 degrees, from lower left (Min) over the top to
// lower right (Max); angles are measured clockwise from straight up.
constexpr double kSweep = 270.0;
// The scale ends at -135 + 270 = 135, so a 90 degree gap is left at the bottom. The jump of atan2
// from 180 to -180 lies in the middle of that gap, off the scale.
constexpr double kStart = -135.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

// Only '0' characters before the point count as fixed digits; a '#' adds nothing. "##0.0" has one
// decimal and one fixed digit, so 7.26 gives "7.3"; "000" turns -5 into "-005".
std::string FormatPicture(const std::string& format, double value) {
  const size_t dot = format.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
  const std::string whole = format.substr(0, dot);
  const int minDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Pad the integer part with zeros up to the picture's fixed digits.
  const bool negative = !text.empty() && text[0] == '-';
  std::string digits = negative ? text.substr(1) : text;
  // Without a point find returns npos, and min turns that into the whole length.
  const size_t intLen = std::min(digits.find('.'), digits.size());
  if (static_cast<int>(intLen) < minDigits) digits.insert(0, size_t(minDigits) - intLen, '0');
  // "0.0" pictures keep "0" before the point; "#.0" drops a lone zero.
  if (minDigits == 0 && digits.starts_with("0")) digits.erase(0, 1);
  return (negative ? "-" : "") + digits;
}

TAbDial::TAbDial(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 100, 120); }

void TAbDial::SetValue(double v) {
  // NaN would pass through the clamp and never equal value_, so each such call would store it and
  // run the event.
  if (std::isnan(v)) return;
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  Invalidate();
  // Runs last, so a handler that reads Value gets the new one.
  FireEvent(OnValueChange, this);
}

// Min and Max push each other along, because std::clamp needs min_ <= max_: Min 150 over Max 100
// makes both 150. The value is then clamped again, which may run OnValueChange.
void TAbDial::SetMin(double v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  SetValue(value_);
  // Needed even when the value stays, since the pointer's angle depends on the range.
  Invalidate();
}

void TAbDial::SetMax(double v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetValue(value_);
  Invalidate();
}

void TAbDial::SetValueFormat(const AnsiString& v) {
  format_ = v;
  Invalidate();
}
void TAbDial::SetValueUnit(const AnsiString& v) {
  unit_ = v;
  Invalidate();
}
void TAbDial::SetScaleSteps(int v) {
  // At least 1, because Paint divides by the product of both step counts and takes a remainder by
  // the sub-steps.
  steps_ = std::max(1, v);
  Invalidate();
}
void TAbDial::SetScaleSubSteps(int v) {
  sub_steps_ = std::max(1, v);
  Invalidate();
}

std::string TAbDial::ValueText() const { return FormatPicture(format_, value_) + unit_; }

// Assigning the font comes first, as the text height sets the space for the dial; Paint relies on
// it still being assigned when it draws the texts. At 100 x 120 with no caption and a text height
// of 16, the value line takes 18, leaving 102 pixels of height: radius 50, centre (50, 51).
TAbDial::Geometry TAbDial::Layout() {
  Canvas->Font->Assign(Font);
  const int th = Canvas->TextHeight("0");
  const int w = GetWidth(), h = GetHeight();
  const int top = GetText().empty() ? 0 : th + 2;
  const int bottom = th + 2;
  const int size = std::max(0, std::min(w, h - top - bottom));
  Geometry g;
  g.radius = size / 2;
  g.cx = w / 2;
  g.cy = top + (h - top - bottom) / 2;
  g.caption = TRect(0, 0, w, top);
  g.text = TRect(0, h - bottom, w, h);
  return g;
}

void TAbDial::Paint() {
  const Geometry g = Layout();
  Canvas->Pen->Mode = pmCopy;
  Canvas->Pen->Style = psSolid;
  Canvas->Pen->Width = 1;
  auto text = [this](const TRect& r, const std::string& s) {
    if (s.empty() || r.Height() <= 0) return;
    Canvas->Brush->Style = bsClear;
    const int tw = Canvas->TextWidth(s);
    Canvas->TextRect(r, r.Left + (r.Width() - tw) / 2, r.Top, s);
    Canvas->Brush->Style = bsSolid;
  };
  text(g.caption, GetText());
  text(g.text, ValueText());
  // The texts are already drawn, so a dial too small for its knob still shows its value.
  if (g.radius < 4) return;
  // The knob.
  Canvas->Pen->Color = clBlack;
  Canvas->Brush->Style = bsSolid;
  Canvas->Brush->Color = ColorToRGB(clSilver);
  Canvas->Ellipse(g.cx - g.radius, g.cy - g.radius, g.cx + g.radius, g.cy + g.radius);
  // The scale: long ticks at the steps, short ones between.
  const int ticks = steps_ * sub_steps_;
  for (int i = 0; i <= ticks; ++i) {
    // With 5 steps of 2 sub-steps there are 10 intervals of 27 degrees and 11 ticks, the even ones
    // long.
    const double a = Radians(kStart + kSweep * i / ticks);
    const double outer = g.radius - 2;
    const double inner = outer - (i % sub_steps_ == 0 ? g.radius / 4.0 : g.radius / 8.0);
    // Angles run clockwise from straight up, so sine gives x and cosine gives y, subtracted
    // because y grows downwards.
    Canvas->MoveTo(g.cx + int(std::lround(inner * std::sin(a))),
                   g.cy - int(std::lround(inner * std::cos(a))));
    Canvas->LineTo(g.cx + int(std::lround(outer * std::sin(a))),
                   g.cy - int(std::lround(outer * std::cos(a))));
  }
  // The pointer.
  const double span = max_ - min_;
  // An empty range (Min equal to Max) would divide by zero; the pointer then rests at the start.
  const double fraction = span > 0 ? (value_ - min_) / span : 0.0;
  const double a = Radians(kStart + kSweep * fraction);
  const double length = g.radius * 0.7;
  Canvas->Pen->Color = clRed;
  Canvas->Pen->Width = 2;
  Canvas->MoveTo(g.cx, g.cy);
  Canvas->LineTo(g.cx + int(std::lround(length * std::sin(a))),
                 g.cy - int(std::lround(length * std::cos(a))));
  Canvas->Pen->Width = 1;
}

double TAbDial::ValueAt(int X, int Y) {
  const Geometry g = Layout();
  const double dx = X - g.cx, dy = Y - g.cy;
  // The exact centre gives no direction, so the value stays.
  if (dx == 0 && dy == 0) return value_;
  double angle = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;  // clockwise from up
  // Below the scale the nearer end holds.
  angle = std::clamp(angle, kStart, kStart + kSweep);
  // Straight right of the centre is 90 degrees: (90 + 135) / 270 of 0..100 is 83.33, which the
  // format "##0.0" rounds to 83.3 below.
  const double v = min_ + (max_ - min_) * (angle - kStart) / kSweep;
  // The dial moves in steps of the shown resolution.
  const size_t dot = format_.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(format_.size() - dot - 1);
  const double unit = std::pow(10.0, -decimals);
  // Steps are counted from zero, not from Min, so rounding can pass an end of the range; SetValue
  // clamps it.
  return std::round(v / unit) * unit;
}

void TAbDial::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) SetValue(ValueAt(X, Y));
}

void TAbDial::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // Moves within one step give the same value, which SetValue drops without an event.
  if (Shift.Contains(ssLeft)) SetValue(ValueAt(X, Y));
}

bool TAbDial::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  // Each assignment runs the property's setter, so a Value is clamped to the Min and Max in force
  // when it is read.
  if (name == "Value")
    Value = r.Float(v);
  else if (name == "Min")
    Min = r.Float(v);
  else if (name == "Max")
    Max = r.Float(v);
  else if (name == "ValueFormat")
    ValueFormat = r.String(v);
  else if (name == "ValueUnit")
    ValueUnit = r.String(v);
  else if (name == "ScaleSteps")
    ScaleSteps = r.Int(v);
  else if (name == "ScaleSubSteps")
    ScaleSubSteps = r.Int(v);
  else if (name == "OnValueChange")
    OnValueChange = r.Handler<TNotifyEvent>(v);
  else
    return TGraphicControl::ReadProperty(name, v, r);
  return true;
}
