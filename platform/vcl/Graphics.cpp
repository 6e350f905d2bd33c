// Colours, pens, brushes and fonts.
#include "platform/vcl/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <cmath>
#include <cstring>

#include "platform/vcl/FormResource.h"

namespace {
// The same rows serve both directions: ColorName searches by value and ColorFromName by name.
struct NamedColor {
  TColor color;
  const char* name;
};
// Order matters where two names have the same value: ColorName returns the earlier row, while
// ColorFromName still accepts both.
constexpr NamedColor kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

// The classic grey desktop scheme, so windows look the same everywhere.
constexpr TColor kSystemColors[] = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // app work space
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
};
}  // namespace

// Turns a symbolic colour into a plain one with red in the low byte. A system colour has its top
// bit set, which makes it negative, and its low byte is an index into kSystemColors: 0x8000000F
// picks entry 15, the button face. An index past the end gives black.
TColor ColorToRGB(TColor color) {
  if (color < 0) {
    const unsigned index = static_cast<unsigned>(color) & 0xFF;
    if (index < std::size(kSystemColors)) return kSystemColors[index];
    return clBlack;
  }
  // The two special values are tested before the mask below, which keeps only the low 24 bits and
  // so could not tell them from ordinary colours.
  if (color == clNone) return clWhite;
  if (color == clDefault) return kSystemColors[5];
  return color & 0xFFFFFF;
}

// Compares the value as given, without resolving system colours first. The result points at a
// constant string and must not be freed; null means the colour has no name, so callers need to
// check.
const char* ColorName(TColor color) {
  for (const auto& n : kColorNames)
    if (n.color == color) return n.name;
  return nullptr;
}

// Letter case is ignored. When no name matches, color is left as it was, so a caller may preset a
// default.
bool ColorFromName(const std::string& name, TColor& color) {
  for (const auto& n : kColorNames)
    if (SameText(name, n.name)) {
      color = n.color;
      return true;
    }
  return false;
}

// Qt keeps red in the high colour byte and TColor keeps it in the low one, so the bytes are
// swapped: RGB(10, 36, 106) is 0x6A240A here and becomes 0xFF0A246A. The top byte is alpha, set to
// fully opaque.
uint32_t ColorToQRgb(TColor color) {
  const TColor c = ColorToRGB(color);
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) |
         uint32_t(GetBValue(c));
}

// Drops the alpha byte. The way back does not restore symbolic colours: clBtnFace sent through
// ColorToQRgb returns as plain RGB(212, 208, 200).
TColor QRgbToColor(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// --- Pens, brushes ---------------------------------------------------------

void TGraphicsObject::Changed() { FireEvent(OnChange, this); }

// Like the other setters here, it compares first, so OnChange fires only for a real change and a
// control listening to it is not repainted for nothing.
void TPen::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TPen::SetWidth(int v) {
  // Clamping comes before the comparison, so setting -3 on a pen of width 0 counts as no change.
  if (v < 0) v = 0;
  if (v == width_) return;
  width_ = v;
  Changed();
}
void TPen::SetStyle(TPenStyle v) {
  if (v == style_) return;
  style_ = v;
  Changed();
}
void TPen::SetMode(TPenMode v) {
  if (v == mode_) return;
  mode_ = v;
  Changed();
}
// Writes the fields directly and notifies once at the end; going through the setters could fire
// OnChange four times and show listeners a half-copied pen. It notifies even when the two pens
// were equal.
void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
// Values are assigned through the properties, so the setters' clamping and notification apply to
// loaded values too.
bool TPen::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Color") {
    Color = r.Color(v);
  } else if (name == "Width") {
    Width = r.Int(v);
  } else if (name == "Style") {
    Style = r.Enum<TPenStyle>(v, {{"psSolid", psSolid},
                                  {"psDash", psDash},
                                  {"psDot", psDot},
                                  {"psDashDot", psDashDot},
                                  {"psDashDotDot", psDashDotDot},
                                  {"psClear", psClear},
                                  {"psInsideFrame", psInsideFrame}});
  } else if (name == "Mode") {
    Mode = r.Enum<TPenMode>(v, {{"pmCopy", pmCopy},
                                {"pmNotXor", pmNotXor},
                                {"pmXor", pmXor},
                                {"pmNot", pmNot},
                                {"pmBlack", pmBlack},
                                {"pmWhite", pmWhite},
                                {"pmNop", pmNop},
                                {"pmNotCopy", pmNotCopy}});
  } else {
    // An unknown name is reported to the caller rather than passed to a base class.
    return false;
  }
  return true;
}

void TBrush::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
  if (v == style_) return;
  style_ = v;
  Changed();
}
// As with the pen, both fields are in place before the single notification. A source of another
// type, or null, fails the cast and goes to the base class.
void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    color_ = b->color_;
    style_ = b->style_;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
// Names arrive without their prefix: TShape strips "Brush." before it calls this.
bool TBrush::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Color") {
    Color = r.Color(v);
  } else if (name == "Style") {
    Style = r.Enum<TBrushStyle>(v, {{"bsSolid", bsSolid},
                                    {"bsClear", bsClear},
                                    {"bsHorizontal", bsHorizontal},
                                    {"bsVertical", bsVertical},
                                    {"bsFDiagonal", bsFDiagonal},
                                    {"bsBDiagonal", bsBDiagonal},
                                    {"bsCross", bsCross},
                                    {"bsDiagCross", bsDiagCross}});
  } else {
    return false;
  }
  return true;
}

// --- Fonts -----------------------------------------------------------------

namespace {
// Installed faces standing in for the classic ones: Liberation fonts share
// the metrics of the faces they replace; DejaVu Sans covers the rest.
const char* InstalledFamily(const std::string& name) {
  static const struct {
    const char* classic;
    const char* installed;
  } kMap[] = {
      {"MS Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Verdana", "DejaVu Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"System", "DejaVu Sans"},
  };
  for (const auto& m : kMap)
    if (SameText(name, m.classic)) return m.installed;
  return nullptr;
}

// Computes a * b / c rounded to the nearest integer, halves away from zero. The product is held in
// 64 bits so it cannot overflow before the division. Half of c is added or subtracted by sign
// because integer division cuts towards zero. c must be positive.
int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long h = c / 2;
  return static_cast<int>(p >= 0 ? (p + h) / c : (p - h) / c);
}
}  // namespace

TFont::TFont() = default;

void TFont::SetName(const AnsiString& v) {
  if (v == name_) return;
  name_ = v;
  Changed();
}
// Size is in points at 96 pixels per inch, with the opposite sign to the height. Rounding makes
// the trip exact for common sizes: a height of -13 is 9.75 points and reads back as 10, where
// truncation would give 9.
int TFont::GetSize() const { return -MulDivRound(height_, 72, 96); }
// Size 10 is 13.33 pixels and is stored as a height of -13. Only the height is kept, so there is
// no second field to hold in step.
void TFont::SetSize(int v) { SetHeight(-MulDivRound(v, 96, 72)); }
// The sign carries meaning, as ToQFont shows: negative is the character height, positive the whole
// cell height, and zero asks for the default.
void TFont::SetHeight(int v) {
  if (v == height_) return;
  height_ = v;
  Changed();
}
void TFont::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TFont::SetStyle(TFontStyles v) {
  if (v == style_) return;
  style_ = v;
  Changed();
}
void TFont::SetPitch(TFontPitch v) {
  if (v == pitch_) return;
  pitch_ = v;
  Changed();
}
void TFont::SetCharset(int v) {
  if (v == charset_) return;
  charset_ = v;
  Changed();
}
// All six fields are copied before the one notification, so a listener that measures text, as
// TLabel does, sees the complete font.
void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    name_ = f->name_;
    height_ = f->height_;
    color_ = f->color_;
    style_ = f->style_;
    pitch_ = f->pitch_;
    charset_ = f->charset_;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

bool TFont::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Name") {
    Name = r.String(v);
  } else if (name == "Size") {
    Size = r.Int(v);
  } else if (name == "Height") {
    Height = r.Int(v);
  } else if (name == "Color") {
    Color = r.Color(v);
  } else if (name == "Style") {
    Style = r.EnumSet<TFontStyle>(v, {{"fsBold", fsBold},
                                      {"fsItalic", fsItalic},
                                      {"fsUnderline", fsUnderline},
                                      {"fsStrikeOut", fsStrikeOut}});
  } else if (name == "Charset") {
    // A charset may be written as a name or as a number. Only the names listed here are known to
    // this table; other charsets can be given by number.
    if (v.kind == ResourceValue::Kind::Identifier) {
      Charset = r.Enum<int>(v, {{"DEFAULT_CHARSET", 1},
                                {"ANSI_CHARSET", 0},
                                {"SYMBOL_CHARSET", 2},
                                {"OEM_CHARSET", 255}});
    } else {
      Charset = r.Int(v);
    }
  } else if (name == "Pitch") {
    Pitch = r.Enum<TFontPitch>(
        v, {{"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}});
  } else {
    return false;
  }
  return true;
}

// Builds a new QFont from the current fields on every call; nothing is cached, so there is no
// stored copy to refresh after a change.
QFont TFont::ToQFont() const {
  QFont f;
  const char* family = InstalledFamily(name_);
  f.setFamily(QString::fromStdString(family ? std::string(family) : name_));
  // The hint guides Qt's choice of a substitute when the family is not installed, so a fixed-pitch
  // font is steered towards another monospaced one.
  f.setStyleHint(pitch_ == fpFixed ? QFont::Monospace : QFont::SansSerif, QFont::NoAntialias);
  // This call replaces the strategy passed with the hint above, so NoAntialias has to be repeated
  // here.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setHintingPreference(QFont::PreferFullHinting);
  // Bold and italic are set before the size search below, because they can change the metrics it
  // measures.
  f.setBold(style_.Contains(fsBold));
  f.setItalic(style_.Contains(fsItalic));
  f.setUnderline(style_.Contains(fsUnderline));
  f.setStrikeOut(style_.Contains(fsStrikeOut));
  int pixels;
  // A height of -11 asks for characters of 11 pixels and needs no measuring.
  if (height_ < 0) {
    pixels = -height_;
  } else if (height_ > 0) {
    // A positive height is the whole cell: find the character height whose
    // line spacing fits it.
    pixels = height_;
    // The cell includes room above and below the letters, so the search starts at the cell height
    // and steps down. If a 16-pixel font measures 19 in a cell of 16, then 15 is tried next, and
    // so on. It stops at 1 even if that does not fit. The metrics must be made anew for each size,
    // since they describe the font as it was when they were built.
    for (; pixels > 1; --pixels) {
      f.setPixelSize(pixels);
      if (QFontMetrics(f).height() <= height_) break;
    }
  } else {
    // Zero means the default height; 11 pixels is also what Size 8 works out to.
    pixels = 11;
  }
  // Qt requires a pixel size above zero. The call is needed even after the search, as the other
  // two branches have only worked out the number.
  f.setPixelSize(std::max(1, pixels));
  return f;
}
