// Colours, pens, brushes, fonts, canvases and bitmaps.
//
// Pixel rules of the canvas: no anti-aliasing; LineTo leaves out its end
// point; Rectangle and FillRect cover up to but excluding the right and bottom
// edge; pen mode pmNotXor sets each pixel to NOT(pen XOR pixel) on RGB, and
// every pixel of one LineTo or Rectangle call is touched exactly once, so
// drawing the same figure twice leaves no trace. Lines and rectangles come
// from our own rasteriser; Qt draws text, ellipses and rounded rectangles.
#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "platform/vcl/Classes.h"

class QImage;
class QFont;

// ---------------------------------------------------------------------------
// Colours: 0x00BBGGRR. Values with the top bit set name system colours,
// resolved by ColorToRGB.
// ---------------------------------------------------------------------------
using TColor = int32_t;

inline constexpr TColor RGB(int r, int g, int b) {
  return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor SystemColor(int index) { return TColor(0x80000000u | unsigned(index)); }
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// The plain 0x00BBGGRR value of a colour (system colours resolved).
TColor ColorToRGB(TColor color);
// The colour's name ("clRed") or nullptr; and the reverse lookup.
const char* ColorName(TColor color);
bool ColorFromName(const std::string& name, TColor& color);
// 0xAARRGGBB as Qt stores pixels, with alpha 0xFF.
uint32_t ColorToQRgb(TColor color);
TColor QRgbToColor(uint32_t rgb);

// ---------------------------------------------------------------------------
// Pens, brushes, fonts. Each tells its owner about changes through OnChange.
// ---------------------------------------------------------------------------
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed();
};

class TPen : public TGraphicsObject {
 public:
  TColor GetColor() const { return color_; }
  void SetColor(TColor v);
  int GetWidth() const { return width_; }
  void SetWidth(int v);
  TPenStyle GetStyle() const { return style_; }
  void SetStyle(TPenStyle v);
  TPenMode GetMode() const { return mode_; }
  void SetMode(TPenMode v);

  Property<&TPen::GetColor, &TPen::SetColor> Color{this};
  Property<&TPen::GetWidth, &TPen::SetWidth> Width{this};
  Property<&TPen::GetStyle, &TPen::SetStyle> Style{this};
  Property<&TPen::GetMode, &TPen::SetMode> Mode{this};

  void Assign(TPersistent* Source) override;
  bool ReadProperty(const std::string& name, const ResourceValue& value, ResourceReader& reader);

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
 public:
  TColor GetColor() const { return color_; }
  void SetColor(TColor v);
  TBrushStyle GetStyle() const { return style_; }
  void SetStyle(TBrushStyle v);

  Property<&TBrush::GetColor, &TBrush::SetColor> Color{this};
  Property<&TBrush::GetStyle, &TBrush::SetStyle> Style{this};

  void Assign(TPersistent* Source) override;
  bool ReadProperty(const std::string& name, const ResourceValue& value, ResourceReader& reader);

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

// Height < 0 is the character height in pixels, Height > 0 the cell height;
// Size is in points at 96 pixels per inch (Size 8 = Height -11).
// "MS Sans Serif" and "Arial" map to installed metric-compatible fonts.
class TFont : public TGraphicsObject {
 public:
  TFont();
  AnsiString GetName() const { return name_; }
  void SetName(const AnsiString& v);
  int GetSize() const;
  void SetSize(int v);
  int GetHeight() const { return height_; }
  void SetHeight(int v);
  TColor GetColor() const { return color_; }
  void SetColor(TColor v);
  TFontStyles GetStyle() const { return style_; }
  void SetStyle(TFontStyles v);
  TFontPitch GetPitch() const { return pitch_; }
  void SetPitch(TFontPitch v);
  int GetCharset() const { return charset_; }
  void SetCharset(int v);

  Property<&TFont::GetName, &TFont::SetName> Name{this};
  Property<&TFont::GetSize, &TFont::SetSize> Size{this};
  Property<&TFont::GetHeight, &TFont::SetHeight> Height{this};
  Property<&TFont::GetColor, &TFont::SetColor> Color{this};
  Property<&TFont::GetStyle, &TFont::SetStyle> Style{this};
  Property<&TFont::GetPitch, &TFont::SetPitch> Pitch{this};
  Property<&TFont::GetCharset, &TFont::SetCharset> Charset{this};

  void Assign(TPersistent* Source) override;
  bool ReadProperty(const std::string& name, const ResourceValue& value, ResourceReader& reader);
  // The Qt font this stands for (pixel-sized, no anti-aliasing).
  QFont ToQFont() const;

 private:
  AnsiString name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  int charset_ = 1;  // DEFAULT_CHARSET
};

// ---------------------------------------------------------------------------
// Canvas.
// ---------------------------------------------------------------------------
class TBitmap;

// The clip of a canvas device in image coordinates: the rectangle `bounds`,
// cut further to the union of `parts` when those are given (disjoint
// rectangles, as the area of a paint pass may be). Plain values, so that
// asking for the clip on every drawing call costs nothing.
struct CanvasClip {
  QRect bounds;
  std::span<const QRect> parts;
};

// Where a canvas draws: an image, the origin of the canvas's (0, 0) in it,
// and the clip in image coordinates. Surfaces, graphic controls and bitmaps
// provide one.
class CanvasDevice {
 public:
  virtual ~CanvasDevice() = default;
  // The image to draw on, or nullptr when there is none right now (a
  // control without a parent); drawing is then skipped.
  virtual QImage* Image() = 0;
  virtual TPoint Origin() = 0;
  // The clip in image coordinates.
  virtual CanvasClip Clip() = 0;
  // Called after pixels inside `imageRect` changed.
  virtual void Changed(const TRect& imageRect) = 0;
  // Offered before a plain fill of `area` (canvas coordinates) with the
  // colour `rgb` (0xFFRRGGBB): a device that can take it without touching
  // pixels returns true, and the fill is done.
  virtual bool FillWhole(const QRect& area, uint32_t rgb) {
    (void)area;
    (void)rgb;
    return false;
  }
  // Offered before a plain copy of `image` (from its point `from` on) to
  // `area` (image coordinates, of the same size): a device that can show the
  // image there without copying its pixels keeps a reference to them and
  // returns true, and the copy is done. The image is not changed afterwards:
  // its owner writes to another buffer while the reference is held.
  virtual bool ShowImage(const QRect& area, const QImage& image, const QPoint& from) {
    (void)area;
    (void)image;
    (void)from;
    return false;
  }
  // Told before every pixel of `area` (image coordinates) is written with
  // values that do not depend on the old ones.
  virtual void WillOverwrite(const QRect& area) { (void)area; }
  // The device's pixels within Image(), image coordinates.
  virtual QRect Extent();
};

class TCanvas;
// Pixels[x][y] of a canvas, readable and writable.
class CanvasPixels {
 public:
  class Ref {
   public:
    Ref(TCanvas* c, int x, int y) : c_(c), x_(x), y_(y) {}
    operator TColor() const;
    Ref& operator=(TColor color);
    Ref& operator=(const Ref& o) { return *this = TColor(o); }

   private:
    TCanvas* c_;
    int x_, y_;
  };
  class Column {
   public:
    Column(TCanvas* c, int x) : c_(c), x_(x) {}
    Ref operator[](int y) const { return Ref(c_, x_, y); }

   private:
    TCanvas* c_;
    int x_;
  };
  explicit CanvasPixels(TCanvas* c) : c_(c) {}
  Column operator[](int x) const { return Column(c_, x); }

 private:
  TCanvas* c_;
};

class TCanvas : public TPersistent {
 public:
  // The canvas does not own the device.
  explicit TCanvas(CanvasDevice* device);
  ~TCanvas() override;

  TPen* const Pen;
  TBrush* const Brush;
  TFont* const Font;

  void MoveTo(int X, int Y);
  // Draws from the pen position to (X, Y), leaving out (X, Y) itself.
  void LineTo(int X, int Y);
  TPoint GetPenPos() const { return pen_pos_; }
  void SetPenPos(TPoint p) { pen_pos_ = p; }
  Property<&TCanvas::GetPenPos, &TCanvas::SetPenPos> PenPos{this};

  // Fills with the brush and frames with the pen, both in the pen's mode,
  // pixels [X1, X2) x [Y1, Y2).
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // Fills [Left, Right) x [Top, Bottom) with the brush colour (copy mode).
  void FillRect(const TRect& r);
  // A one-pixel frame of the rectangle in the brush colour (copy mode).
  void FrameRect(const TRect& r);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  // Connected lines through the points; the last point is left out.
  void Polyline(std::span<const TPoint> Points);
  void Polyline(std::initializer_list<TPoint> Points) {
    Polyline(std::span<const TPoint>(Points.begin(), Points.size()));
  }

  // Text with its top-left cell corner at (X, Y), on the brush colour unless
  // the brush is bsClear; the pen position moves to the end of the text.
  void TextOut(int X, int Y, const AnsiString& Text);
  // Text clipped to the rectangle.
  void TextRect(const TRect& r, int X, int Y, const AnsiString& Text);
  int TextWidth(const AnsiString& Text);
  int TextHeight(const AnsiString& Text);

  CanvasPixels Pixels{this};
  TColor GetPixel(int X, int Y);
  void SetPixel(int X, int Y, TColor color);

  // Copies Source of the other canvas (which may be this one) to Dest,
  // stretching when the sizes differ.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  void Draw(int X, int Y, TBitmap* Graphic);
  void StretchDraw(const TRect& r, TBitmap* Graphic);

  // The clip rectangle in canvas coordinates.
  TRect GetClipRect();
  ReadOnlyProperty<&TCanvas::GetClipRect> ClipRect{this};

  CanvasDevice* Device() const { return device_; }

 private:
  friend class CanvasPixels::Ref;
  friend class CanvasRaster;
  // Offers a plain fill of rc with rgb (0xRRGGBB) to the device; true when
  // the device took it whole.
  bool OfferWholeFill(const TRect& rc, uint32_t rgb);
  CanvasDevice* device_;
  TPoint pen_pos_;
  int dash_phase_ = 0;
};

// ---------------------------------------------------------------------------
// Bitmaps: 32-bit pixels in memory; files are Windows .bmp.
// ---------------------------------------------------------------------------
enum TPixelFormat {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};

class TBitmap : public TPersistent {
  // Declared first: the canvas below draws through the device.
  class Device;
  // The store of the pixels. The bitmap is the window of it whose top-left
  // corner is (ox_, oy_): plain (the store of the bitmap's size, window at
  // (0, 0)) unless Scroll made room to move the window in.
  std::unique_ptr<QImage> image_;
  // A buffer that WillOverwrite takes when something else still holds the
  // store's pixels; null until needed.
  std::unique_ptr<QImage> spare_;
  std::unique_ptr<Device> device_;
  TPixelFormat pixel_format_ = pf24bit;
  // A bitmap that was only sized, or filled whole with one colour, holds no
  // pixels: every pixel is blank_rgb_ until the first drawing needs them.
  int width_ = 0, height_ = 0;
  int ox_ = 0, oy_ = 0;
  bool blank_ = true;
  uint32_t blank_rgb_ = 0xFFFFFFFFu;
  void HoldPixels();
  // Makes the store plain again (one copy of the window), so the image is
  // the bitmap itself.
  void Settle();
  bool Plain() const;

 public:
  TBitmap();
  ~TBitmap() override;

  int GetWidth() const;
  void SetWidth(int v);
  int GetHeight() const;
  void SetHeight(int v);
  TPixelFormat GetPixelFormat() const { return pixel_format_; }
  void SetPixelFormat(TPixelFormat v) { pixel_format_ = v; }
  bool GetEmpty() const;

  Property<&TBitmap::GetWidth, &TBitmap::SetWidth> Width{this};
  Property<&TBitmap::GetHeight, &TBitmap::SetHeight> Height{this};
  Property<&TBitmap::GetPixelFormat, &TBitmap::SetPixelFormat> PixelFormat{this};
  ReadOnlyProperty<&TBitmap::GetEmpty> Empty{this};

  // New pixels are white; kept pixels keep their colour.
  void SetSize(int AWidth, int AHeight);
  TCanvas* const Canvas;

  // Windows bitmap files: written as 24-bit (32-bit for pf32bit), bottom-up
  // rows padded to 4 bytes; 8-, 24- and 32-bit files are read. A file that
  // cannot be created raises EFCreateError, one that cannot be opened
  // EFOpenError, a malformed one EInvalidGraphic.
  void SaveToFile(const AnsiString& FileName);
  void LoadFromFile(const AnsiString& FileName);
  void SaveToStream(std::ostream& Stream);
  void LoadFromStream(std::istream& Stream);

  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

  // Row y's pixels, Width of them, each 0xFFRRGGBB; the rows follow one
  // another in memory, Width * 4 bytes apart. A blank bitmap takes its
  // pixels here. Null for a row outside the bitmap.
  uint32_t* ScanLine(int y);
  // Row y's pixels for reading, Width of them, or null outside the bitmap.
  // Unlike ScanLine it leaves a scrolled store as it is, so the rows need
  // not follow one another.
  const uint32_t* ConstScanLine(int y);
  // What the pixels are now: two equal stamps of one bitmap mean nothing
  // has drawn on, written, filled, sized, scrolled or loaded it in between,
  // so a picture kept in it can be changed in place by what differs.
  struct Stamp {
    long long key = 0;
    int width = 0, height = 0, ox = 0, oy = 0;
    bool blank = true;
    uint32_t rgb = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp PixelsStamp() const;

  // Moves the pixels dx columns right (left when negative) or dy rows down
  // (up when negative), leaving the pixels that nothing moves onto as they
  // were: what copying the bitmap onto itself shifted gives. Moving one way
  // costs the uncovered columns or rows, not the whole picture: the pixels
  // live in a store twice as long as the bitmap in which the window moves,
  // and go back to its other end once per bitmap length. A move both ways at
  // once is a plain copy.
  void Scroll(int dx, int dy);
  // The caller is about to write every pixel of r with values that do not
  // depend on the old ones. When something else still holds the pixels (a
  // window showing them), the bitmap changes to a spare buffer, copying only
  // the pixels outside r, instead of copying all of them first.
  void WillOverwrite(const TRect& r);

  // Platform access to the pixels (Format_RGB32); a blank bitmap takes its
  // pixels here.
  QImage& Image();
  const QImage& Image() const;
  void SetImage(const QImage& image);
  // Whether the bitmap holds no pixels yet; if so, every pixel is *rgb.
  bool Blank(uint32_t* rgb) const;
};
