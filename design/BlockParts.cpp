/*
 * Turns the rows of the block table into hidden controls and keeps them in an array indexed by
 * block number minus one. Create has to run first, because the other methods use the pointers it
 * stores. The body's corner is the one position a caller sets; Layout derives the place of the
 * other parts from it. Show lays the block out before revealing it, while Hide touches visibility
 * alone, so a hidden block keeps its place.
 */
#include "design/BlockParts.h"

#include <cstdlib>

#include "design/DesignForm.h"
#include "platform/vcl/GraphicControls.h"

namespace {

using namespace block_look;

// Captions and pin labels are as wide as their text and 16 pixels high.
void SizeLabelToText(TLabel* label) {
  // AutoSize is switched on just long enough to measure the text, and off again before SetBounds
  // so that the label does not refit its height.
  label->AutoSize = true;
  const int width = label->Width;
  label->AutoSize = false;
  label->SetBounds(label->Left, label->Top, width, kLabelHeight);
}

void SetBlockFont(TFont* font, TColor colour) {
  font->Name = std::string(kFontName);
  // A negative Height asks for the character height itself, without the internal leading that a
  // positive one includes.
  font->Height = -kFontHeight;
  font->Color = colour;
  font->Style = TFontStyles();
}

TShape* MakeShape(TDesignForm& form, const std::string& name, BlockId id, TShapeType kind,
                  int width, int height, TColor brush, TColor pen) {
  // The form is the owner and frees the control, so the sets hold plain pointers and delete
  // nothing.
  auto* shape = new TShape(&form);
  shape->Name = name;
  shape->Tag = ToInt(id);
  shape->Visible = false;
  shape->Shape = kind;
  shape->SetBounds(0, 0, width, height);
  shape->Brush->Color = brush;
  shape->Brush->Style = bsSolid;
  shape->Pen->Color = pen;
  shape->Pen->Width = 1;
  shape->Parent = &form;
  return shape;
}

TLabel* MakeLabel(TDesignForm& form, const std::string& name, BlockId id, const std::string& text,
                  TAlignment alignment, TColor background, TColor textColour) {
  auto* label = new TLabel(&form);
  label->Name = name;
  label->Tag = ToInt(id);
  label->Visible = false;
  label->Parent = &form;
  label->Transparent = false;
  label->Alignment = alignment;
  label->Color = background;
  // With ParentColor and ParentFont off, a later change of the form's colour or font leaves the
  // label's look alone.
  label->ParentColor = false;
  label->ParentFont = false;
  SetBlockFont(label->Font, textColour);
  label->Caption = text;
  // Measured last, since the width depends on both the font and the caption.
  SizeLabelToText(label);
  return label;
}

void Place(TControl* part, PartPoint at) {
  part->Left = at.X;
  part->Top = at.Y;
}

}  // namespace

void BlockParts::Create(TDesignForm& form) {
  for (const BlockType& row : BlockTypeTable()) {
    // Block numbers start at 1 and array slots at 0, so block 1 lies in slot 0.
    BlockPartSet& set = sets_[ToInt(row.Id) - 1];
    set.Row = &row;
    set.Body =
        MakeShape(form, BodyName(row), row.Id, stRectangle, row.BodySize.Width, row.BodySize.Height,
                  static_cast<TColor>(kBodyBrush), static_cast<TColor>(row.BodyPen));
    set.Header =
        MakeShape(form, HeaderName(row), row.Id, stRectangle, row.HeaderWidth, kHeaderHeight,
                  static_cast<TColor>(kHeaderBrush), static_cast<TColor>(kHeaderPen));
    set.Caption =
        MakeLabel(form, CaptionName(row), row.Id, row.Caption, taCenter,
                  static_cast<TColor>(kCaptionBackground), static_cast<TColor>(kCaptionText));
    // While pins are being made, PinCount is the next free slot, which gives a pin and its label
    // the same index.
    set.PinCount = 0;
    for (const PinSlot& pin : row.Pins) {
      set.Pins[set.PinCount] =
          MakeShape(form, PinName(row, pin), row.Id, stCircle, kPinSize, kPinSize,
                    static_cast<TColor>(kPinBrush), static_cast<TColor>(kPinPen));
      set.PinLabels[set.PinCount] =
          MakeLabel(form, PinLabelName(row, pin), row.Id, pin.Label, taLeftJustify,
                    static_cast<TColor>(kPinLabelBackground), clWindowText);
      ++set.PinCount;
    }
  }
}

const BlockPartSet& BlockParts::Of(BlockId id) const {
  const int n = ToInt(id);
  // A number outside 1..kBlockCount ends the program instead of reading beyond the array.
  if (n < 1 || n > kBlockCount) std::abort();
  return sets_[n - 1];
}

void BlockParts::Layout(BlockId id) const {
  const BlockPartSet& set = Of(id);
  const BlockPlacement place = PlaceBlock(*set.Row, set.Body->Left, set.Body->Top);
  Place(set.Header, {place.Header.Left, place.Header.Top});
  Place(set.Caption, place.Caption);
  for (int i = 0; i < set.PinCount; ++i) {
    Place(set.Pins[i], {place.Pins[i].Pin.Left, place.Pins[i].Pin.Top});
    Place(set.PinLabels[i], place.Pins[i].Label);
  }
}

void BlockParts::Show(BlockId id) const {
  // Placing comes first, so no part appears for a moment at an old position.
  Layout(id);
  const BlockPartSet& set = Of(id);
  set.Body->Visible = true;
  set.Header->Visible = true;
  set.Caption->Visible = true;
  for (int i = 0; i < set.PinCount; ++i) {
    set.Pins[i]->Visible = true;
    set.PinLabels[i]->Visible = true;
  }
}

void BlockParts::Hide(BlockId id) const {
  const BlockPartSet& set = Of(id);
  set.Body->Visible = false;
  set.Header->Visible = false;
  set.Caption->Visible = false;
  for (int i = 0; i < set.PinCount; ++i) {
    set.Pins[i]->Visible = false;
    set.PinLabels[i]->Visible = false;
  }
}
