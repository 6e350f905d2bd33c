/*
 * Paints a lamp and two kinds of switch from the canvas's basic shapes, with shared helpers for
 * pens, fills, arrows and captions. The common base holds the checked state and the two colours,
 * and its setters ask for a repaint. A click on a switch flips that state before the inherited
 * click runs, and the next Paint draws the new position and lamp colour from it. Each Paint works
 * out its layout from the current size, so nothing about the geometry is stored.
 */
#include "platform/components/AbSwitches.h"

#include <algorithm>

#include "platform/vcl/FormResource.h"

namespace {
// Sets all four pen properties, so a line does not depend on what was drawn before.
void SolidPen(TCanvas* c, TColor color) {
  c->Pen->Mode = pmCopy;
  c->Pen->Style = psSolid;
  c->Pen->Width = 1;
  c->Pen->Color = color;
}

void Fill(TCanvas* c, const TRect& r, TColor color) {
  c->Brush->Style = bsSolid;
  c->Brush->Color = color;
  c->FillRect(r);
}

// A filled triangle pointing up, down, left or right inside r, drawn line by
// line so it stays crisp.
void Arrow(TCanvas* c, const TRect& r, TLEDShape shape, TColor color) {
  SolidPen(c, color);
  const bool vertical = shape == lsArrowUp || shape == lsArrowDown;
  // The triangle is built in steps along its direction, each a line across it, so one loop serves
  // all four directions.
  const int along = vertical ? r.Height() : r.Width();
  const int across = vertical ? r.Width() : r.Height();
  for (int i = 0; i < along; ++i) {
    // Row i from the tip: the half-width grows linearly to the base.
    const int half = along > 1 ? (across / 2) * i / (along - 1) : across / 2;
    const int mid = vertical ? r.Left + across / 2 : r.Top + across / 2;
    // Up and left have the tip at the low coordinate; down and right count back from the far side.
    const int pos = shape == lsArrowUp || shape == lsArrowLeft ? i : along - 1 - i;
    if (vertical) {
      c->MoveTo(mid - half, r.Top + pos);
      // The + 1 counts on LineTo leaving out its end point; without it the tip would have no
      // length and the sides would differ.
      c->LineTo(mid + half + 1, r.Top + pos);
    } else {
      c->MoveTo(r.Left + pos, mid - half);
      c->LineTo(r.Left + pos, mid + half + 1);
    }
  }
}

void DrawCaption(TCanvas* c, TControl* control, const TRect& r, bool centred) {
  const AnsiString text = control->Caption;
  if (text.empty()) return;
  c->Font->Assign(control->Font);
  // A clear brush keeps the text from painting a box over what lies behind it. It is set back to
  // solid afterwards for the fills that follow.
  c->Brush->Style = bsClear;
  const int tw = c->TextWidth(text), th = c->TextHeight(text);
  // A centred text wider than r gets a start left of r, so it sticks out about equally at both
  // ends.
  const int x = centred ? r.Left + (r.Width() - tw) / 2 : r.Left;
  c->TextRect(r, x, r.Top + (r.Height() - th) / 2, text);
  c->Brush->Style = bsSolid;
}
}  // namespace

// --- TAbBinGControl ----------------------------------------------------------------

TAbBinGControl::TAbBinGControl(TComponent* AOwner) : TGraphicControl(AOwner) {}

// Setting the state from code only repaints; Click is not called, so code can follow a state
// without setting off a click.
void TAbBinGControl::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Invalidate();
}

void TAbBinGControl::SetColorOn(TColor v) {
  color_on_ = v;
  Invalidate();
}

void TAbBinGControl::SetColorOff(TColor v) {
  color_off_ = v;
  Invalidate();
}

bool TAbBinGControl::ReadProperty(const std::string& name, const ResourceValue& v,
                                  ResourceReader& r) {
  if (name == "Checked")
    Checked = r.Boolean(v);
  else if (name == "ColorOn")
    ColorOn = r.Color(v);
  else if (name == "ColorOff")
    ColorOff = r.Color(v);
  else
    return TGraphicControl::ReadProperty(name, v, r);
  return true;
}

// --- TAbLED ----------------------------------------------------------------------------

TAbLED::TAbLED(TComponent* AOwner) : TAbBinGControl(AOwner) {
  // The fields are set directly, as nothing has been painted yet that would need a repaint.
  color_on_ = clRed;
  color_off_ = clMaroon;
  SetBounds(0, 0, 16, 16);
}

void TAbLED::SetShape(TLEDShape v) {
  shape_ = v;
  Invalidate();
}

void TAbLED::Paint() {
  const int w = GetWidth(), h = GetHeight();
  // At 80 x 16 with a caption the lamp covers 0..16 and the text starts at 20, after a gap of 4.
  const bool captioned = !GetText().empty();
  // With a caption the lamp is a square at the left; without, it fills.
  const TRect lamp = captioned ? TRect(0, 0, std::min(w, h), std::min(w, h)) : TRect(0, 0, w, h);
  switch (shape_) {
    case lsRound:
      SolidPen(Canvas, clBlack);
      Canvas->Brush->Style = bsSolid;
      Canvas->Brush->Color = LampColor();
      Canvas->Ellipse(lamp.Left, lamp.Top, lamp.Right, lamp.Bottom);
      break;
    case lsRectangle:
      Fill(Canvas, lamp, LampColor());
      // FrameRect draws with the brush, not the pen, so the brush must turn black after the fill
      // and before the frame.
      Canvas->Brush->Color = clBlack;
      Canvas->FrameRect(lamp);
      break;
    // The four arrow shapes end up here; Arrow tells them apart by the shape passed on.
    default:
      Arrow(Canvas, lamp, shape_, LampColor());
      break;
  }
  if (captioned) DrawCaption(Canvas, this, TRect(lamp.Right + 4, 0, w, h), false);
}

bool TAbLED::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Shape") {
    // The names are the spellings accepted from the form resource, so a new shape needs an entry
    // here as well as a case in Paint.
    Shape = r.Enum<TLEDShape>(v, {{"lsRound", lsRound},
                                  {"lsRectangle", lsRectangle},
                                  {"lsArrowUp", lsArrowUp},
                                  {"lsArrowDown", lsArrowDown},
                                  {"lsArrowLeft", lsArrowLeft},
                                  {"lsArrowRight", lsArrowRight}});
    return true;
  }
  return TAbBinGControl::ReadProperty(name, v, r);
}

// --- Switches ---------------------------------------------------------------------------

void TAbSwitch::Click() {
  // Flipped first, so whatever the inherited Click runs already sees the new state.
  SetChecked(!checked_);
  TAbBinGControl::Click();
}

TAbRockerSwitch::TAbRockerSwitch(TComponent* AOwner) : TAbSwitch(AOwner) {
  SetBounds(0, 0, 40, 64);
}

void TAbRockerSwitch::Paint() {
  const int w = GetWidth(), h = GetHeight();
  Canvas->Font->Assign(Font);
  // The text height is measured in the control's own font, so the font is assigned first. The
  // result includes a gap of 2 and also serves as the mark that there is a caption.
  const int th = GetText().empty() ? 0 : Canvas->TextHeight(GetText()) + 2;
  const TRect body(0, 0, w, std::max(0, h - th));
  // Below this size nothing is drawn, not even the caption.
  if (body.Width() < 6 || body.Height() < 10) return;
  Fill(Canvas, body, ColorToRGB(clGray));
  Canvas->Brush->Color = clBlack;
  Canvas->FrameRect(body);
  // The rocker: the pressed half is dark, the raised half light.
  const TRect face(body.Left + 3, body.Top + 3, body.Right - 3, body.Bottom - 3);
  // At 40 x 64 without a caption the face runs from 3 to 61 and splits at 32. The upper half is
  // then 29 high, and its lamp 29 / 3 = 9.
  const int mid = face.Top + face.Height() / 2;
  const TRect upper(face.Left, face.Top, face.Right, mid);
  const TRect lower(face.Left, mid, face.Right, face.Bottom);
  // Checked means the upper half is pressed in, so it is dark and the lower one light.
  Fill(Canvas, upper, checked_ ? ColorToRGB(clDkGray) : ColorToRGB(clSilver));
  Fill(Canvas, lower, checked_ ? ColorToRGB(clSilver) : ColorToRGB(clDkGray));
  // The lamp on the upper half.
  const int lampH = std::max(2, upper.Height() / 3);
  Fill(Canvas, TRect(upper.Left + 3, upper.Top + 3, upper.Right - 3, upper.Top + 3 + lampH),
       LampColor());
  if (th) DrawCaption(Canvas, this, TRect(0, body.Bottom, w, h), true);
}

TAbToggleSwitch::TAbToggleSwitch(TComponent* AOwner) : TAbSwitch(AOwner) {
  SetBounds(0, 0, 50, 20);
}

void TAbToggleSwitch::Paint() {
  const int w = GetWidth(), h = GetHeight();
  if (w < 6 || h < 4) return;
  const TRect slot(0, 0, w, h);
  Fill(Canvas, slot, ColorToRGB(clDkGray));
  Canvas->Brush->Color = clBlack;
  Canvas->FrameRect(slot);
  const int half = w / 2;
  // The lever sits left when checked and right when not. At 50 x 20 it covers 2..25 or 25..48;
  // counting the right position from w keeps both equally wide at odd widths too.
  const TRect lever = checked_ ? TRect(2, 2, half, h - 2) : TRect(w - half, 2, w - 2, h - 2);
  Fill(Canvas, lever, ColorToRGB(clSilver));
  Canvas->Brush->Color = ColorToRGB(clWhite);
  Canvas->FrameRect(lever);
  // A lamp in the lever shows the state in colour too.
  const int cx = (lever.Left + lever.Right) / 2, cy = (lever.Top + lever.Bottom) / 2;
  // Half the lamp's side: a quarter of the lever's shorter side, but at least 1 so the lamp stays
  // visible. A 23 x 16 lever gives 4, a lamp of 8 x 8.
  const int s = std::max(1, std::min(lever.Width(), lever.Height()) / 4);
  Fill(Canvas, TRect(cx - s, cy - s, cx + s, cy + s), LampColor());
}
