// Forms: frame and client sizes, showing and hiding, closing, placing.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/platform/vcl/core_support.h"

namespace {

// Checks how a TForm keeps its outer window and its client area in step, and in which order
// showing, hiding, closing and freeing run its events. Except for the last test, each builds its
// form on the stack, sets properties and compares the results with the form's QWidget, its surface
// or what its handlers recorded. The last one needs a heap form, because caFree deletes it once
// messages are processed.
TEST(Form, OuterFrameAndClientAreaByBorderStyle) {
  struct Case {
    TFormBorderStyle style;
    int extraW, extraH;
  };
  // The extras are totals over both sides. For bsSizeable that is 4 + 4 across, and 4 + 19 + 4 =
  // 27 down with the caption.
  for (Case c : {Case{bsSizeable, 8, 27}, Case{bsSingle, 6, 25}, Case{bsDialog, 6, 25},
                 Case{bsToolWindow, 6, 22}, Case{bsNone, 0, 0}}) {
    TForm f(nullptr);
    f.BorderStyle = c.style;
    f.ClientWidth = 539;
    f.ClientHeight = 235;
    EXPECT_EQ(f.Width(), 539 + c.extraW);
    EXPECT_EQ(f.Height(), 235 + c.extraH);
    f.SetBounds(100, 50, 640, 480);
    EXPECT_EQ(f.ClientWidth(), 640 - c.extraW);
    EXPECT_EQ(f.ClientHeight(), 480 - c.extraH);
    // Half of extraW is one border, and taking it off extraH leaves what lies above the client
    // area. For bsSizeable the origin is (100 + 4, 50 + 27 - 4) = (104, 73).
    EXPECT_EQ(f.ClientToScreen(TPoint(0, 0)),
              TPoint(100 + c.extraW / 2, 50 + c.extraH - c.extraW / 2));
    EXPECT_EQ(f.Surface()->Image().width(), 640 - c.extraW);
  }
}

TEST(Form, MenuBarTakesRoomFromTheWindowNotTheClientArea) {
  TForm f(nullptr);
  f.ClientWidth = 300;
  f.ClientHeight = 200;
  const int h = f.Height;
  auto* bar = new QWidget;
  f.SetMenuBarWidget(bar);
  EXPECT_EQ(f.ClientHeight(), 200);
  EXPECT_EQ(f.Height(), h + kMenuBarHeight);
  EXPECT_EQ(f.ClientToScreen(TPoint(0, 0)).y, f.Top + 19 + 4 + kMenuBarHeight);
  // The form has to notice by itself that its bar is gone, as no other call tells it.
  delete bar;
  EXPECT_EQ(f.ClientHeight(), 200 + kMenuBarHeight) << "the window keeps its outer size";
}

TEST(Form, VisibleRunsOnShowOncePerShowAndNoClose) {
  TForm f(nullptr);
  int shows = 0, hides = 0, closes = 0;
  f.OnShow = [&](TObject*) { ++shows; };
  f.OnHide = [&](TObject*) { ++hides; };
  f.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  f.Visible = true;
  // Only the change from hidden to shown counts, so neither this repeat nor Show() below may run
  // OnShow again.
  f.Visible = true;
  f.Show();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(f.Window()->isVisible());
  f.Visible = false;
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(f.Window()->isVisible());
  f.Visible = true;
  EXPECT_EQ(shows, 2);
}

TEST(Form, FirstShowRunsResizeEventsOfControlsThenOfTheWindowBeforeOnShow) {
  // A panel holding a panel and a hidden panel; a graphic control has no
  // window and hears nothing.
  TForm f(nullptr);
  auto* outer = new TPanel(&f);
  outer->Parent = &f;
  auto* inner = new TPanel(&f);
  inner->Parent = outer;
  auto* hidden = new TPanel(&f);
  hidden->Parent = &f;
  hidden->Visible = false;
  auto* box = new TPaintBox(&f);
  box->Parent = outer;
  std::vector<std::string> heard;
  outer->OnResize = [&](TObject*) { heard.push_back("outer"); };
  inner->OnResize = [&](TObject*) { heard.push_back("inner"); };
  hidden->OnResize = [&](TObject*) { heard.push_back("hidden"); };
  box->OnResize = [&](TObject*) { heard.push_back("box"); };
  f.OnResize = [&](TObject*) { heard.push_back("form"); };
  f.OnShow = [&](TObject*) { heard.push_back("show"); };
  f.Visible = true;
  // A panel hears before the panel inside it, and the form after both. The hidden panel is left
  // out.
  EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner", "form", "show"}));
  heard.clear();
  f.Visible = false;
  f.Visible = true;
  EXPECT_EQ(heard, std::vector<std::string>{"show"}) << "only the first show";
}

TEST(Form, UsersCloseRunsOnCloseAndActsOnItsAction) {
  struct Case {
    TCloseAction action;
    bool stillVisible;
  };
  for (Case c : {Case{caHide, false}, Case{caNone, true}}) {
    TForm f(nullptr);
    f.Visible = true;
    int closes = 0;
    f.OnClose = [&](TObject* sender, TCloseAction& action) {
      EXPECT_EQ(action, caHide) << "secondary forms hide by default";
      EXPECT_EQ(sender, &f);
      // The answer travels back through the reference: caNone keeps the form on screen.
      action = c.action;
      ++closes;
    };
    f.Window()->close();  // as the window manager's close button does
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bool(f.Visible), c.stillVisible);
    EXPECT_EQ(f.Window()->isVisible(), c.stillVisible);
  }
}

TEST(Form, ScreenCenterPlacesOnTheFirstShowOnly) {
  TForm f(nullptr);
  f.Position = poScreenCenter;
  f.SetBounds(0, 0, 300, 200);
  f.Visible = true;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centring goes by the outer size given to SetBounds, not by the client area.
  EXPECT_EQ(f.Left(), (screen.width() - 300) / 2);
  EXPECT_EQ(f.Top(), (screen.height() - 200) / 2);
  f.Visible = false;
  f.Left = 5;
  f.Visible = true;
  EXPECT_EQ(f.Left(), 5);
}

TEST(Form, ScaleByScalesControlsAndClientArea) {
  TForm f(nullptr);
  f.BorderStyle = bsSizeable;
  f.ClientWidth = 420;
  f.ClientHeight = 318;
  auto* s = new TShape(&f);
  s->Parent = &f;
  s->SetBounds(100, 50, 43, 39);
  f.ScaleBy(436, 428);
  // The factor is 436/428, with results rounded to whole pixels: left 100 becomes 101.87, so 102,
  // and right 143 becomes 145.67, so 146. The client width 420 becomes 427.85, so 428.
  EXPECT_EQ(s->BoundsRect(), TRect(102, 51, 146, 91));
  EXPECT_EQ(f.ClientWidth(), 428);
  EXPECT_EQ(f.ClientHeight(), 324);
}

TEST(Form, HiddenFormGivesAnImageOfItsClientArea) {
  TForm f(nullptr);
  f.ClientWidth = 120;
  f.ClientHeight = 80;
  f.Color = clTeal;
  auto* s = new TShape(&f);
  s->Parent = &f;
  s->SetBounds(10, 10, 20, 20);
  s->Brush->Color = clRed;
  // The caller owns the returned bitmap, hence the unique_ptr.
  std::unique_ptr<TBitmap> image(f.GetFormImage());
  ASSERT_EQ(image->Width(), 120);
  ASSERT_EQ(image->Height(), 80);
  EXPECT_EQ(TColor(image->Canvas->Pixels[60][60]), clTeal);
  EXPECT_EQ(TColor(image->Canvas->Pixels[15][15]), clRed);
}

TEST(Form, FreeActionDestroysTheFormAfterTheHandler) {
  // The owner's DestroyComponents would also run OnDestroy; here caFree does.
  auto* f = new TForm(Application);
  f->Visible = true;
  bool destroyed = false;
  f->OnDestroy = [&](TObject*) { destroyed = true; };
  f->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  f->Close();
  // Close() returns with the form still alive, so a handler can finish on a valid object. From
  // ProcessMessages on, f dangles and must not be used.
  EXPECT_FALSE(destroyed);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application->FindComponent(""), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace
