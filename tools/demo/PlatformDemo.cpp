/*
 * Shows one window built from a form description held as text, with two wires and a caption
 * painted by its own handler. ShowPlatformDemo registers the text under the class name, and the
 * form's constructor then loads it by that name, so registration has to come first.
 */
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/demo/Demo.h"

namespace {

const char* kDemoForm = R"(object DemoForm: TDemoForm
  Left = 60
  Top = 40
  BorderStyle = bsSingle
  Caption = 'Canvas demo'
  ClientHeight = 300
  ClientWidth = 460
  Color = clWhite
  object Box: TPaintBox
    Align = alClient
    Color = clWhite
    ParentColor = False
    OnPaint = BoxPaint
  end
  object sLP1: TShape
    Left = 40
    Top = 60
    Width = 89
    Height = 57
    Brush.Color = clSkyBlue
    Pen.Color = clNavy
  end
  object sLP1_Header: TShape
    Left = 40
    Top = 60
    Width = 89
    Height = 25
    Brush.Color = clNavy
  end
  object sLP1_lbl: TLabel
    Left = 62
    Top = 64
    Caption = 'LP Filter1'
    Color = clNavy
    Font.Color = clYellow
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    ParentColor = False
    ParentFont = False
  end
  object sLP1_Out1: TShape
    Left = 112
    Top = 92
    Width = 15
    Height = 15
    Brush.Color = clYellow
    Shape = stCircle
  end
  object sScope1: TShape
    Left = 300
    Top = 140
    Width = 88
    Height = 81
    Brush.Color = clTeal
    Pen.Color = clNavy
  end
  object sScope1_In1: TShape
    Left = 302
    Top = 172
    Width = 15
    Height = 15
    Brush.Color = clRed
    Shape = stCircle
  end
end
)";

class TDemoForm : public TForm {
 public:
  explicit TDemoForm(TComponent* owner) : TForm(owner) {
    // The handler and the field are bound before loading, since the form text refers to both by
    // name.
    VARELIUM_BIND_HANDLER(BoxPaint);
    VARELIUM_BIND(Box);
    LoadFormResource("TDemoForm");
    auto* button = new TButton(this);
    button->Parent = this;
    button->SetBounds(360, 260, 90, 28);
    button->Caption = "START";
  }
  void BoxPaint(TObject*) {
    TCanvas* c = Box->Canvas;
    // With this mode a pen keeps its own colour on white, and drawing the same line again restores
    // the pixels beneath.
    c->Pen->Mode = pmNotXor;
    c->Pen->Color = clNavy;
    c->Pen->Width = 1;
    // The wire joins the pin centres: 112 + 15 / 2 = 119 and 92 + 7 = 99 at the output, 302 + 7 =
    // 309 and 172 + 7 = 179 at the input.
    c->MoveTo(119, 99);
    c->LineTo(309, 179);
    c->Pen->Color = clRed;
    c->Pen->Width = 2;
    c->MoveTo(20, 280);
    c->LineTo(440, 20);
    // Back to plain drawing, so the inverting mode does not stay on the canvas's pen.
    c->Pen->Mode = pmCopy;
    c->Font->Color = clBlack;
    c->Brush->Style = bsClear;
    c->TextOut(10, 10, "pmNotXor wires over shapes, below the button");
  }
  TPaintBox* Box = nullptr;
};

}  // namespace

void ShowPlatformDemo() {
  RegisterStandardClasses();
  RegisterFormResource("TDemoForm", kDemoForm);
  TDemoForm* form = nullptr;
  Application->CreateForm(form);
  form->Visible = true;
}
