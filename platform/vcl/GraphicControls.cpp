/*
 * Draws shapes, captions, handler-painted boxes and bitmaps on a parent's surface. Property
 * setters store a value and call Invalidate, and Paint works from the stored state, copying fonts,
 * pens and brushes into Canvas before it uses them. Changes inside a brush, pen or bitmap reach
 * their control through OnChange handlers that capture the owner. While a form is read,
 * ReadProperty takes the names it knows and hands others to its base class or to a brush or pen;
 * label sizing waits until Loaded.
 */
#include "platform/vcl/GraphicControls.h"

#include <algorithm>
#include <sstream>

#include "platform/vcl/FormResource.h"

// --- TShape -------------------------------------------------------------------

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner),
      brush_(std::make_unique<TBrush>()),
      pen_(std::make_unique<TPen>()),
      Brush(brush_.get()),
      Pen(pen_.get()) {
  // Brush and Pen are edited directly by callers, past any setter of the shape, so these handlers
  // are how such an edit causes a repaint.
  brush_->OnChange = [this](TObject*) { Invalidate(); };
  pen_->OnChange = [this](TObject*) { Invalidate(); };
  SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType v) {
  if (v == shape_) return;
  shape_ = v;
  Invalidate();
}

// The shape's pen and brush are separate objects from the canvas's, so they are copied over before
// drawing.
void TShape::Paint() {
  Canvas->Pen->Assign(Pen);
  Canvas->Brush->Assign(Brush);
  const int pw = Pen->Width;
  // The figure is inset by half the pen, so a wide frame stays inside.
  int x = pw / 2, y = x;
  // A 65-pixel control with pen width 1 gives x = 0 and w = 65; width 4 gives x = 2 and w = 62, so
  // the right edge is at 64.
  int w = Width - pw + 1, h = Height - pw + 1;
  // Width 0 would make the figure one pixel too large through the + 1 above; this gives it the
  // same bounds as width 1.
  if (pw == 0) {
    --w;
    --h;
  }
  const int s = std::min(w, h);
  // The equal-sided shapes use the shorter side and are centred on the longer one. With w = 100
  // and h = 60, s is 60 and x moves right by 20.
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (shape_) {
    case stRectangle:
    case stSquare:
      Canvas->Rectangle(x, y, x + w, y + h);
      break;
    case stRoundRect:
    case stRoundSquare:
      Canvas->RoundRect(x, y, x + w, y + h, s / 4, s / 4);
      break;
    case stEllipse:
    case stCircle:
      Canvas->Ellipse(x, y, x + w, y + h);
      break;
  }
}

bool TShape::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Shape") {
    Shape = r.Enum<TShapeType>(v, {{"stRectangle", stRectangle},
                                   {"stSquare", stSquare},
                                   {"stRoundRect", stRoundRect},
                                   {"stRoundSquare", stRoundSquare},
                                   {"stEllipse", stEllipse},
                                   {"stCircle", stCircle}});
    return true;
  }
  // The prefix is cut off, so "Brush.Color" arrives at the brush as "Color". Its answer is final:
  // a name the brush rejects is not tried on the base class.
  if (name.starts_with("Brush.")) return brush_->ReadProperty(name.substr(6), v, r);
  if (name.starts_with("Pen.")) return pen_->ReadProperty(name.substr(4), v, r);
  return TGraphicControl::ReadProperty(name, v, r);
}

// --- TLabel -------------------------------------------------------------------

namespace {
// A caption as shown: "&x" marks an accelerator and shows as "x"; "&&" is "&".
std::string ShownText(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skipping the mark copies the character after it, so "&File" gives "File" and "A&&B" gives
    // "A&B". A lone "&" at the very end has nothing to mark and is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Breaks text into lines no wider than width (words are not split).
std::vector<std::string> WrapLines(TCanvas* canvas, const std::string& text, int width) {
  // Lines are filled greedily, one paragraph per line break. Reading by words turns runs of blanks
  // into one space and drops leading ones.
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The first word is taken without measuring, so a word wider than the label gets a line to
      // itself instead of leaving an empty line before it.
      if (!line.empty() && canvas->TextWidth(candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // This also runs for a paragraph without words, which keeps blank lines in the caption.
    lines.push_back(line);
  }
  // Empty text has no paragraphs at all; one empty line keeps the measured height at one line
  // rather than zero.
  if (lines.empty()) lines.push_back("");
  return lines;
}
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 13); }

// Turning it off leaves the label at its present size, because AdjustBounds then returns at once.
void TLabel::SetAutoSize(bool v) {
  auto_size_ = v;
  AdjustBounds();
}
void TLabel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}
void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}
// Invalidate is called as well because AdjustBounds may do nothing, yet the line breaks have
// changed.
void TLabel::SetWordWrap(bool v) {
  word_wrap_ = v;
  AdjustBounds();
  Invalidate();
}
void TLabel::SetLayout(TTextLayout v) {
  layout_ = v;
  Invalidate();
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

// During loading the caption, font and width may arrive in any order, so measuring is left to
// Loaded.
void TLabel::AdjustBounds() {
  if (!auto_size_ || Loading()) return;
  // The font has to be on the canvas before anything is measured, or the sizes would belong to
  // whatever font was used last.
  Canvas->Font->Assign(Font);
  const std::string text = ShownText(Caption);
  const int lineHeight = Canvas->TextHeight("Wg");
  int w, h;
  if (word_wrap_) {
    // Wrapping keeps the width and fits only the height: three lines of 13 pixels give 39.
    w = Width;
    h = lineHeight * int(WrapLines(Canvas, text, w).size());
  } else {
    // An empty caption is measured as one space so that the label keeps some width.
    w = Canvas->TextWidth(text.empty() ? " " : text);
    h = lineHeight;
  }
  // A right-aligned label keeps its right edge.
  int x = Left;
  // With Left 100, Width 65 and a new width of 40, x becomes 125 and the right edge stays at 165.
  // A wrapped label keeps its width and needs no shift.
  if (alignment_ == taRightJustify && !word_wrap_) x += Width - w;
  SetBounds(x, Top, w, h);
}

void TLabel::Paint() {
  if (!transparent_) {
    Canvas->Brush->Color = Color;
    Canvas->Brush->Style = bsSolid;
    Canvas->FillRect(ClientRect);
  }
  // A clear brush leaves the background behind the letters alone. It is set after the fill, which
  // needs a solid brush.
  Canvas->Brush->Style = bsClear;
  Canvas->Font->Assign(Font);
  // Only the canvas's copy turns grey, so the label's own Font still has its colour when the label
  // is enabled again.
  if (!Enabled) Canvas->Font->Color = clGrayText;
  const std::string text = ShownText(Caption);
  const int lineHeight = Canvas->TextHeight("Wg");
  const std::vector<std::string> lines =
      word_wrap_ ? WrapLines(Canvas, text, Width) : std::vector<std::string>{text};
  const int total = lineHeight * int(lines.size());
  // For Height 60 and two lines of 13 pixels, centring starts at 17 and bottom layout at 34. Text
  // taller than the label gives a negative start and loses its top.
  int y = layout_ == tlCenter ? (Height - total) / 2 : layout_ == tlBottom ? Height - total : 0;
  for (const std::string& line : lines) {
    // Each line is measured and aligned by itself: 40 pixels of text in a width of 100 start at 30
    // when centred and at 60 when right-aligned.
    const int tw = Canvas->TextWidth(line);
    const int x = alignment_ == taCenter         ? (Width - tw) / 2
                  : alignment_ == taRightJustify ? Width - tw
                                                 : 0;
    Canvas->TextOut(x, y, line);
    y += lineHeight;
  }
}

bool TLabel::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "AutoSize")
    AutoSize = r.Boolean(v);
  else if (name == "Alignment")
    Alignment = r.Enum<TAlignment>(v, {{"taLeftJustify", taLeftJustify},
                                       {"taRightJustify", taRightJustify},
                                       {"taCenter", taCenter}});
  else if (name == "Transparent")
    Transparent = r.Boolean(v);
  else if (name == "WordWrap")
    WordWrap = r.Boolean(v);
  else if (name == "Layout")
    Layout =
        r.Enum<TTextLayout>(v, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}});
  else if (name == "ShowAccelChar")
    r.Boolean(v);
  else if (name == "FocusControl")
    r.Reference<TComponent>(v, [](TComponent*) {});
  else
    return TGraphicControl::ReadProperty(name, v, r);
  return true;
}

// Makes up for the measuring that AdjustBounds skipped while properties were being read, once the
// base class has done its part.
void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

// --- TPaintBox ----------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

// The box draws nothing itself; it sets the font and brush colour so that the handler starts from
// the control's own settings.
void TPaintBox::Paint() {
  Canvas->Font->Assign(Font);
  Canvas->Brush->Color = Color;
  FireEvent(OnPaint, this);
}

bool TPaintBox::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "OnPaint") {
    OnPaint = r.Handler<TNotifyEvent>(v);
    return true;
  }
  return TGraphicControl::ReadProperty(name, v, r);
}

// --- TPicture, TImage ---------------------------------------------------------

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {
  // Passes the bitmap's changes on with the picture as sender, which is what TImage listens to.
  bitmap_->OnChange = [this](TObject*) { FireEvent(OnChange, this); };
}
// The bitmap is destroyed after this body has run; unhooking it first keeps a late notification
// from reaching a picture that is being torn down.
TPicture::~TPicture() { bitmap_->OnChange = nullptr; }

// The picture keeps its own TBitmap object throughout, so a pointer obtained from Bitmap stays
// good after an assignment. Null empties the bitmap instead of removing it.
void TPicture::SetBitmap(TBitmap* b) {
  if (b)
    bitmap_->Assign(b);
  else
    bitmap_->SetSize(0, 0);
}
int TPicture::GetWidth() const { return bitmap_->Width; }
int TPicture::GetHeight() const { return bitmap_->Height; }
void TPicture::LoadFromFile(const AnsiString& FileName) { bitmap_->LoadFromFile(FileName); }
void TPicture::SaveToFile(const AnsiString& FileName) { bitmap_->SaveToFile(FileName); }
void TPicture::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPicture*>(Source)) {
    bitmap_->Assign(p->bitmap_.get());
    return;
  }
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    bitmap_->Assign(b);
    return;
  }
  TPersistent::Assign(Source);
}

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()), Picture(picture_.get()) {
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() { picture_->OnChange = nullptr; }

TCanvas* TImage::GetImageCanvas() {
  // Drawing on an empty image gives it a bitmap of the control's size.
  TBitmap* b = picture_->Bitmap;
  // A bitmap that already has content keeps its size, even if the control has since been resized.
  if (b->Empty) b->SetSize(Width, Height);
  return b->Canvas;
}

void TImage::PictureChanged() {
  // An empty picture leaves the bounds alone, so clearing it does not shrink the control to
  // nothing.
  if (auto_size_ && !picture_->Bitmap->Empty)
    SetBounds(Left, Top, picture_->Width, picture_->Height);
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
// Going through PictureChanged fits the control at once to a picture it already holds.
void TImage::SetAutoSize(bool v) {
  auto_size_ = v;
  PictureChanged();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::Paint() {
  TBitmap* b = picture_->Bitmap;
  if (b->Empty) return;
  // TImage's own Canvas hides the inherited one and means the bitmap's surface; the qualified name
  // is needed to draw on the control.
  TCanvas* c = TGraphicControl::Canvas;
  // Stretch takes precedence over Center. A 25-pixel bitmap centred in 105 starts at 40; a larger
  // one starts at a negative offset and is cut on both sides.
  if (stretch_)
    c->StretchDraw(ClientRect, b);
  else if (center_)
    c->Draw((Width - b->Width) / 2, (Height - b->Height) / 2, b);
  else
    c->Draw(0, 0, b);
}

bool TImage::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Stretch")
    Stretch = r.Boolean(v);
  else if (name == "AutoSize")
    AutoSize = r.Boolean(v);
  else if (name == "Center")
    Center = r.Boolean(v);
  else
    return TGraphicControl::ReadProperty(name, v, r);
  return true;
}
