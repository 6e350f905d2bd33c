// Windows built from form resources: controls by class name, properties,
// handlers and fields bound by name, and clear errors for what is unknown.
#include <gtest/gtest.h>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Timer.h"
#include "tests/platform/vcl/core_support.h"

namespace {

// Builds forms from resource text and checks the result, from property values and bound fields to
// the error raised for a bad entry. A form class first binds its handlers and component fields by
// name, then loads its resource, which creates the controls and fills those fields. The text has
// to be registered under the resource name before the form is constructed. The first two tests
// share the form class and the name TCanvasForm, each registering its own text.
const char* kCanvasForm = R"(object CanvasForm: TCanvasForm
  Left = 192
  Top = 107
  BorderStyle = bsSingle
  BorderIcons = [biMinimize, biMaximize]
  Caption = 'Design'
  ClientHeight = 200
  ClientWidth = 300
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Visible = True
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PaintBox: TPaintBox
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    Align = alClient
    Color = clWhite
    ParentColor = False
    OnPaint = PaintBoxPaint
  end
  object sBody: TShape
    Left = 40
    Top = 30
    Width = 88
    Height = 57
    Brush.Color = clSkyBlue
    Pen.Color = clNavy
    OnMouseDown = sBodyMouseDown
  end
  object sBody_lbl: TLabel
    Left = 46
    Top = 34
    Caption = 'LP'#39's ' + 'Filter'
    Color = clNavy
    Font.Color = clYellow
    Font.Height = -13
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
    Tag = 7
  end
  object StartTimer: TTimer
    Interval = 350
    OnTimer = StartTimerTimer
  end
end
)";

class TCanvasForm : public TForm {
 public:
  // Binding comes before loading, because the loader resolves names such as FormCreate while it
  // reads the text. The nullptr initialisers of the fields run before this body, so they cannot
  // wipe the pointers that loading stores.
  explicit TCanvasForm(TComponent* owner, const std::string& resource = "TCanvasForm")
      : TForm(owner) {
    Bind("FormCreate", &TCanvasForm::FormCreate);
    Bind("PaintBoxPaint", &TCanvasForm::PaintBoxPaint);
    Bind("sBodyMouseDown", &TCanvasForm::sBodyMouseDown);
    Bind("StartTimerTimer", &TCanvasForm::StartTimerTimer);
    BindComponent("sBody", sBody);
    BindComponent("sBody_lbl", sBody_lbl);
    BindComponent("StartTimer", StartTimer);
    LoadFormResource(resource);
    // Reading through sBody here needs the load to have filled it already; a failed load throws
    // and never gets this far.
    bodyLeftInConstructor = sBody->Left;
  }
  void FormCreate(TObject*) { created = true; }
  void PaintBoxPaint(TObject*) { ++paints; }
  void sBodyMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    pressedAt = TPoint(x, y);
  }
  void StartTimerTimer(TObject*) {
    // Switching the timer off in its own handler makes it fire once instead of every 350 ms.
    StartTimer->Enabled = false;
    ++ticks;
  }
  TShape* sBody = nullptr;
  TLabel* sBody_lbl = nullptr;
  TTimer* StartTimer = nullptr;
  int bodyLeftInConstructor = 0;
  bool created = false;
  int paints = 0, ticks = 0;
  // Starts outside the values a press on the shape can give, so a press that never arrived shows
  // up.
  TPoint pressedAt{-1, -1};
};

TEST(FormResource, BuildsTheWindowAndBindsHandlersByName) {
  RegisterFormResource("TCanvasForm", kCanvasForm);
  TCanvasForm* f = nullptr;
  Application->CreateForm(f);
  EXPECT_EQ(f->Name, "CanvasForm");
  EXPECT_EQ(f->bodyLeftInConstructor, 40) << "controls exist in the constructor";
  EXPECT_TRUE(f->created);
  EXPECT_TRUE(f->Visible);
  EXPECT_EQ(f->Caption(), "Design");
  EXPECT_EQ(f->ClientWidth(), 300);
  EXPECT_TRUE(f->BorderIcons().Contains(biMaximize));
  EXPECT_FALSE(f->BorderIcons().Contains(biSystemMenu));
  EXPECT_EQ(f->sBody->Brush->Color(), clSkyBlue);
  EXPECT_EQ(f->sBody->Parent(), f);
  // The resource writes this in pieces: #39 is the apostrophe by character code, and + joins the
  // two strings.
  EXPECT_EQ(f->sBody_lbl->Caption(), "LP's Filter");
  EXPECT_TRUE(f->sBody_lbl->Font->Style().Contains(fsBold));
  EXPECT_EQ(f->sBody_lbl->Tag, 7);
  EXPECT_EQ(f->StartTimer->Interval(), 350u);

  // Painting waits for the message loop, so the paint count is read only after this call.
  Application->ProcessMessages();
  EXPECT_GE(f->paints, 1);
  // The point is relative to the form, while the handler gets it relative to the shape at (40,
  // 30): 50 - 40 = 10 and 70 - 30 = 40. The paint box fills the same area, but the shape comes
  // later in the resource and gets the press.
  SendMouse(f, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(50, 70));
  SendMouse(f, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(50, 70));
  EXPECT_EQ(f->pressedAt, TPoint(10, 40));
}

TEST(FormResource, UnknownOrBadEntriesAreErrorsWithTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"object F: TCanvasForm\n  OnCreate = NoSuchHandler\nend\n",
       "line 2: unknown handler 'NoSuchHandler'"},
      {"object F: TCanvasForm\n  OnCreate = sBodyMouseDown\nend\n",
       "line 2: handler 'sBodyMouseDown' does not fit"},
      {"object F: TCanvasForm\n  Left = 1\n  Wobble = 3\nend\n",
       "line 3: unknown property 'Wobble' of TCanvasForm"},
      {"object F: TCanvasForm\n  object X: TNoSuchThing\n  end\nend\n",
       "line 2: unknown class 'TNoSuchThing'"},
      {"object F: TCanvasForm\n  Left = 'ten'\nend\n", "line 2: whole number expected"},
      {"object F: TCanvasForm\n  Color = clPlaid\nend\n", "line 2: unknown colour 'clPlaid'"},
      {"object F: TCanvasForm\n  Caption = 'open\nend\n", "line 2: unterminated string"},
      {"object F: TCanvasForm\n  Menu = NoMenu\nend\n", "line 2: unknown component 'NoMenu'"},
      {"object F: TCanvasForm\n  object sBody: TShape\n  end\n", "line 4: 'end' expected"},
      {"object F: TOtherForm\nend\n",
       "line 1: the form's class is 'TOtherForm', not 'TCanvasForm'"},
      // Every field bound by the form must be in the resource.
      {"object F: TCanvasForm\nend\n", "no component named 'sBody'"},
      {"object F: TCanvasForm\n  object sBody: TLabel\n  end\nend\n",
       "'sBody' is not of the bound class"},
  };
  for (const Case& c : cases) {
    // Registering a name again replaces its text, which lets one form class serve each case.
    RegisterFormResource("TCanvasForm", c.text);
    try {
      // The constructor itself throws, so f never comes to exist; reaching the next line means
      // that the bad text was accepted.
      TCanvasForm f(nullptr);
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const EResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\nwanted: " << c.message;
    }
  }
  EXPECT_THROW(TCanvasForm(nullptr, "TMissingForm"), EResNotFound);
}

TEST(FormResource, ValuesOfEveryKindAreParsed) {
  RegisterFormResource("TValueForm", R"(object ValueForm: TValueForm
  Caption = 'line one'#13#10'line two'
  Color = $00FF8000
  Tag = -12
  object Pic: TImage
    Stretch = True
  end
  object Shape1: TShape
    Shape = stCircle
    Pen.Width = 2
    Pen.Style = psDot
    Brush.Style = bsClear
    Visible = False
  end
end
)");
  // The object is defined together with its class, so its constructor runs here, after the text
  // has been registered.
  class TValueForm : public TForm {
   public:
    explicit TValueForm(TComponent* o) : TForm(o) {
      BindComponent("Shape1", Shape1);
      LoadFormResource("TValueForm");
    }
    TShape* Shape1 = nullptr;
  } f(nullptr);
  EXPECT_EQ(f.Caption(), "line one\r\nline two");
  EXPECT_EQ(f.Color(), TColor(0x00FF8000));
  EXPECT_EQ(f.Tag, -12);
  EXPECT_EQ(f.Shape1->Shape(), stCircle);
  EXPECT_EQ(f.Shape1->Pen->Width(), 2);
  EXPECT_EQ(f.Shape1->Pen->Style(), psDot);
  EXPECT_FALSE(f.Shape1->Visible);
  // Pic is bound to no field, yet it is created and can be looked up. A failed lookup and a wrong
  // class both give null here.
  EXPECT_NE(dynamic_cast<TImage*>(f.FindComponent("pic")), nullptr) << "names ignore case";
}

}  // namespace
