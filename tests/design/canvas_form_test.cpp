// The design canvas window as built: its frame, menus, paint box, the hidden
// parts of every block with their looks and stacking, the named handlers of
// the parts, the record start state and the terminal-to-pin table.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/design/canvas_support.h"
#include "tests/support/terminal_list.h"

namespace {

using namespace block_look;

// The tests look up the parts of the design window by component name and compare them with the
// block table, so the table is the expected value for sizes, captions and names. Part finds a
// component and gives null when the name is unknown or the type is another one, which is why
// callers assert before they use the result. ZOrder turns the window's list of controls into
// stacking positions. The terminal records and the settings are global, so building another window
// or changing a setting affects what later lines read.
template <class T>
T* Part(TDesignForm& form, const std::string& name) {
  return dynamic_cast<T*>(form.FindComponent(name));
}

// Gives the place in the control list, where a later control lies above an earlier one. A control
// that is not in the list gives the length of the list, which is more than any real position.
int ZOrder(TDesignForm& form, const TControl* c) {
  const auto& controls = form.Controls();
  return static_cast<int>(std::find(controls.begin(), controls.end(), c) - controls.begin());
}

TEST_F(CanvasTest, WindowFrameMenusAndPaintBox) {
  RegisterDesignFormResource();
  // A second window is built so that its start values are checked before anything has shown, moved
  // or resized it.
  TDesignForm fresh(nullptr);
  EXPECT_FALSE(fresh.Visible);
  EXPECT_EQ(fresh.Caption(), "Design");
  EXPECT_EQ(fresh.Color, clWhite);
  EXPECT_EQ(fresh.Width, 640);
  EXPECT_EQ(fresh.Height, 480);
  EXPECT_EQ(fresh.BorderIcons, (TBorderIcons{biMinimize, biMaximize}));
  EXPECT_EQ(fresh.Position, poDesktopCenter);

  EXPECT_EQ(fresh.File1->Caption(), "File");
  EXPECT_EQ(fresh.CopyGrahic1->Caption(), "Copy Grahic");
  EXPECT_EQ(fresh.SaveGraphic1->Caption(), "Save Graphic");
  EXPECT_EQ(fresh.N2->Caption(), "-");
  EXPECT_EQ(fresh.Exit1->Caption(), "Exit");
  EXPECT_EQ(fresh.Properties1->Caption(), "Properties");
  EXPECT_EQ(fresh.N1->Caption(), "-");
  EXPECT_EQ(fresh.Delete1->Caption(), "Delete");
  EXPECT_EQ(NormalizeDefaultExt(fresh.SaveGraphicsDialog->DefaultExt), "bmp");
  EXPECT_EQ(fresh.SaveGraphicsDialog->Filter, "Bitmap Files|*.bmp");

  TPaintBox* box = fresh.DesignPaintBox;
  EXPECT_EQ(box->Left, 0);
  EXPECT_EQ(box->Top, 0);
  // The paint box fills the client area, which is smaller than the 640 by 480 frame, and the image
  // buffer must have the same size as the box.
  EXPECT_EQ(box->Width, fresh.ClientWidth);
  EXPECT_EQ(box->Height, fresh.ClientHeight);
  EXPECT_EQ(box->Canvas->Pen->Color, clNavy);
  EXPECT_EQ(box->Canvas->Pen->Width, 1);
  EXPECT_EQ(fresh.CanvasBitmap->Width, box->Width);
  EXPECT_EQ(fresh.CanvasBitmap->Height, box->Height);
}

TEST_F(CanvasTest, EveryBlockHasItsPartsHiddenWithTheirLook) {
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    auto* body = Part<TShape>(*form, BodyName(row));
    auto* header = Part<TShape>(*form, HeaderName(row));
    auto* caption = Part<TLabel>(*form, CaptionName(row));
    // A missing part stops the test here, before the null pointer would be used in the checks
    // below.
    ASSERT_TRUE(body && header && caption);
    EXPECT_EQ(body, form->BodyOf(row.Id));
    EXPECT_FALSE(body->Visible || header->Visible || caption->Visible);
    EXPECT_EQ(body->Shape, stRectangle);
    EXPECT_EQ(body->Width, row.BodySize.Width);
    EXPECT_EQ(body->Height, row.BodySize.Height);
    EXPECT_EQ(body->Brush->Color, clSkyBlue);
    EXPECT_EQ(body->Pen->Color, static_cast<TColor>(row.BodyPen));
    EXPECT_EQ(header->Width, row.HeaderWidth);
    EXPECT_EQ(header->Height, 25);
    EXPECT_EQ(header->Brush->Color, clNavy);
    EXPECT_EQ(header->Pen->Color, clBlack);
    EXPECT_EQ(caption->Caption(), row.Caption);
    EXPECT_EQ(caption->Color, clNavy);
    EXPECT_EQ(caption->Font->Color, clYellow);
    EXPECT_EQ(caption->Font->Name(), "MS Sans Serif");
    // In the VCL a negative font height gives the height of the characters without the internal
    // leading.
    EXPECT_EQ(caption->Font->Height, -13);
    EXPECT_EQ(caption->Height, 16);
    // The width is measured with the label's own canvas, as it depends on the fonts of the machine
    // and has no fixed value.
    EXPECT_EQ(caption->Width, caption->Canvas->TextWidth(row.Caption));
    // Stacking: body, then title bar, then caption, then the pins and labels.
    EXPECT_LT(ZOrder(*form, body), ZOrder(*form, header));
    EXPECT_LT(ZOrder(*form, header), ZOrder(*form, caption));
    for (const PinSlot& slot : row.Pins) {
      SCOPED_TRACE(slot.Name);
      auto* pin = Part<TShape>(*form, PinName(row, slot));
      auto* label = Part<TLabel>(*form, PinLabelName(row, slot));
      ASSERT_TRUE(pin && label);
      EXPECT_FALSE(pin->Visible || label->Visible);
      EXPECT_EQ(pin->Shape, stCircle);
      EXPECT_EQ(pin->Width, 15);
      EXPECT_EQ(pin->Height, 15);
      EXPECT_EQ(pin->Brush->Color, clYellow);
      EXPECT_EQ(pin->Pen->Color, clBlack);
      EXPECT_EQ(label->Caption(), slot.Label);
      EXPECT_EQ(label->Color, clSkyBlue);
      EXPECT_EQ(label->Font->Color, clWindowText);
      EXPECT_EQ(label->Height, 16);
      // Pins must lie above the body and title bar, or those would hide them and take their mouse
      // events.
      EXPECT_LT(ZOrder(*form, caption), ZOrder(*form, pin));
      EXPECT_LT(ZOrder(*form, pin), ZOrder(*form, label));
      EXPECT_TRUE(form->MouseHandler(PinName(row, slot) + "MouseDown"));
      EXPECT_TRUE(form->MouseMoveHandler(PinName(row, slot) + "MouseMove"));
      EXPECT_TRUE(form->MouseHandler(PinName(row, slot) + "MouseUp"));
    }
    EXPECT_TRUE(form->MouseHandler(BodyName(row) + "MouseDown"));
    EXPECT_TRUE(form->MouseMoveHandler(BodyName(row) + "MouseMove"));
    EXPECT_TRUE(form->MouseHandler(BodyName(row) + "MouseUp"));
  }
  // The wires the paint box paints lie above every part.
  EXPECT_EQ(ZOrder(*form, form->DesignPaintBox), form->ControlCount - 1);
  // An unknown name gives an empty handler, which tests as false, so the handler checks in the
  // loop can really fail.
  EXPECT_FALSE(form->MouseHandler("sNoSuchBlockMouseDown"));
}

TEST_F(CanvasTest, ConstructorInitialisesEveryRecord) {
  // The values are spoiled first, since the fixture has already built a window and the records
  // would otherwise hold their start state before the constructor runs again.
  TerminalTable[106].InLink = 5;
  TerminalTable[106].Kind = 2;
  TerminalTable[63].Connected = 1;
  TDesignForm again(nullptr);
  for (int n : {0, 63, 106, 299}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(TerminalTable[n].InNumber, n);
    // An unlinked record points to itself in both directions, so no separate value for "none" is
    // needed and 0 remains an ordinary number.
    EXPECT_EQ(TerminalTable[n].InLink, n);
    EXPECT_EQ(TerminalTable[n].OutLink, n);
    EXPECT_EQ(TerminalTable[n].Kind, 0);
    EXPECT_EQ(TerminalTable[n].Connected, 0);
    EXPECT_EQ(TerminalTable[n].Line, &LineElements[n]);
  }
}

TEST_F(CanvasTest, TerminalShapesNameEveryPinAndFollowTheSourceOnTerminalOne) {
  form->BuildTerminalShapeTable();
  EXPECT_EQ(TerminalShapes[106], Part<TShape>(*form, "sReward6_Out1"));
  EXPECT_EQ(TerminalShapes[0], nullptr);
  // Numbers that have no pin give null, and so do -1 and 300, so a lookup with such an index must
  // be checked before the shape is used.
  EXPECT_EQ(TerminalShapes[kLastPinNumber + 1], nullptr);
  EXPECT_EQ(TerminalShapes[299], nullptr);
  EXPECT_EQ(TerminalShapes[-1], nullptr);
  EXPECT_EQ(TerminalShapes[300], nullptr);
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& slot : row.Pins) {
      // Terminal 1 is shared by pins of more than one source block, so the table row alone cannot
      // tell which shape it gives. It is tested separately below.
      if (ToInt(slot.Terminal) == 1) continue;
      EXPECT_EQ(TerminalShapes[ToInt(slot.Terminal)], Part<TShape>(*form, PinName(row, slot)))
          << PinName(row, slot);
    }
  }
  const struct {
    int sourceType;
    const char* pin;
  } cases[] = {{1, "sSingleChanAM_Out1"}, {92, "sEMG_Out1"}, {0, "sEMG_Out1"}, {3, "sEMG_Out1"}};
  for (const auto& c : cases) {
    // Only the setting changes and the table is not built again, so the lookup of terminal 1 must
    // read the source type each time. Type 1 gives the SingleChanAM pin; 92, 0 and 3 all give the
    // EMG pin.
    Settings.SourceType = c.sourceType;
    EXPECT_EQ(TerminalShapes[1], Part<TShape>(*form, c.pin)) << c.sourceType;
  }
}

}  // namespace
