/*
 * Keeps a gauge's settings and draws the bar from them. Each setter returns early on an unchanged
 * value; otherwise it stores the value and marks what must be redrawn: the whole control, or for
 * progress often just the strip the fill gains or loses. FilledLength does the scaling for the
 * drawing, the partial redraw and the percentage alike, so the strip and the end of the bar agree
 * to the pixel.
 */
#include "platform/components/Gauges.h"

#include <algorithm>
#include <string>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/Surface.h"

TCGauge::TCGauge(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 100, 100); }

void TCGauge::SetKind(TGaugeKind v) {
  if (v == kind_) return;
  kind_ = v;
  Invalidate();
}

void TCGauge::SetMinValue(int v) {
  if (v == min_) return;
  min_ = v;
  Invalidate();
}

void TCGauge::SetMaxValue(int v) {
  if (v == max_) return;
  max_ = v;
  Invalidate();
}

void TCGauge::SetProgress(int v) {
  if (v == progress_) return;
  const int old = progress_;
  progress_ = v;
  InvalidateProgress(old);
}

void TCGauge::InvalidateProgress(int old) {
  ControlSurface* surface = ParentSurface();
  // A percentage text changes away from the bar's end, so a strip would not cover it.
  if (show_text_ || kind_ == gkText || !surface) {
    Invalidate();
    return;
  }
  if (!Visible) return;
  TRect r = GetClientRect();
  // This inset must match the one in Paint, or the strip would miss the fill's real end by a
  // pixel.
  if (border_style_ == bsSingle) r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const bool vertical = kind_ == gkVerticalBar;
  const int length = vertical ? r.Height() : r.Width();
  // progress_ already holds the new value, so the second call gives the new length. With 98 pixels
  // inside the border and a range of 0..100, going from 20 to 30 gives 19 and 29: a strip of 10
  // pixels.
  const int a = FilledLength(old, length), b = FilledLength(length);
  if (a == b) return;
  const int from = std::min(a, b), to = std::max(a, b);
  const QRect band = vertical ? QRect(r.Left, r.Bottom - to, r.Width(), to - from)
                              : QRect(r.Left + from, r.Top, to - from, r.Height());
  surface->Invalidate(band.translated(Left, Top));
}

void TCGauge::SetForeColor(TColor v) {
  if (v == fore_color_) return;
  fore_color_ = v;
  Invalidate();
}

void TCGauge::SetBackColor(TColor v) {
  if (v == back_color_) return;
  back_color_ = v;
  Invalidate();
}

void TCGauge::SetShowText(bool v) {
  if (v == show_text_) return;
  show_text_ = v;
  Invalidate();
}

void TCGauge::SetBorderStyle(TFormBorderStyle v) {
  if (v == border_style_) return;
  border_style_ = v;
  Invalidate();
}

int TCGauge::FilledLength(int progress, int length) const {
  // An empty or inverted range shows an empty bar.
  if (max_ <= min_ || length <= 0) return 0;
  const long long p = std::clamp(progress, min_, max_);
  // The 64-bit arithmetic keeps a wide range or a long bar from overflowing int. Division rounds
  // down: 35 in 10..60 over 98 pixels is 25 * 98 / 50 = 49.
  return static_cast<int>((p - min_) * length / (static_cast<long long>(max_) - min_));
}

// A bar of length 100 is a percentage; rounding down means 100 appears only once the maximum is
// reached.
int TCGauge::GetPercentDone() const { return FilledLength(100); }

void TCGauge::Paint() {
  TRect r = GetClientRect();
  if (border_style_ == bsSingle) {
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = clBlack;
    Canvas->FrameRect(r);
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  if (r.Width() <= 0 || r.Height() <= 0) return;
  Canvas->Brush->Style = bsSolid;
  Canvas->Brush->Color = ColorToRGB(back_color_);
  Canvas->FillRect(r);
  Canvas->Brush->Color = ColorToRGB(fore_color_);
  if (kind_ == gkVerticalBar) {
    const int filled = FilledLength(r.Height());
    if (filled > 0) Canvas->FillRect(TRect(r.Left, r.Bottom - filled, r.Right, r.Bottom));
  } else if (kind_ == gkHorizontalBar) {
    const int filled = FilledLength(r.Width());
    if (filled > 0) Canvas->FillRect(TRect(r.Left, r.Top, r.Left + filled, r.Bottom));
  }
  if (show_text_) {
    const std::string text = std::to_string(GetPercentDone()) + "%";
    Canvas->Font->Assign(Font);
    // The clear brush lets the bar show through behind the text; the solid style is put back
    // afterwards.
    Canvas->Brush->Style = bsClear;
    const int tw = Canvas->TextWidth(text), th = Canvas->TextHeight(text);
    Canvas->TextRect(r, r.Left + (r.Width() - tw) / 2, r.Top + (r.Height() - th) / 2, text);
    Canvas->Brush->Style = bsSolid;
  }
}

bool TCGauge::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Kind")
    Kind = r.Enum<TGaugeKind>(v, {{"gkText", gkText},
                                  {"gkHorizontalBar", gkHorizontalBar},
                                  {"gkVerticalBar", gkVerticalBar}});
  else if (name == "MinValue")
    MinValue = r.Int(v);
  else if (name == "MaxValue")
    MaxValue = r.Int(v);
  else if (name == "Progress")
    Progress = r.Int(v);
  else if (name == "ForeColor")
    ForeColor = r.Color(v);
  else if (name == "BackColor")
    BackColor = r.Color(v);
  else if (name == "ShowText")
    ShowText = r.Boolean(v);
  else if (name == "BorderStyle")
    BorderStyle = r.Enum<TFormBorderStyle>(v, {{"bsNone", bsNone}, {"bsSingle", bsSingle}});
  else
    return TGraphicControl::ReadProperty(name, v, r);
  return true;
}
