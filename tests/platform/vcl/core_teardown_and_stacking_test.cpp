// Forms and controls going away with menus, focus and mouse capture in play,
// and graphic controls changing their stacking order.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/platform/vcl/core_support.h"

namespace {

// A program window: data of its own, a main menu whose item reaches that
// data, and a focused memo whose OnExit reaches it too.
class ProgramForm : public TForm {
 public:
  explicit ProgramForm(TComponent* owner, std::vector<std::string>* log)
      : TForm(owner), log_(log), lines_(std::make_unique<std::vector<std::string>>()) {
    auto* menu = new TMainMenu(this);
    auto* file = new TMenuItem(this);
    file->Caption = "&File";
    menu->Items->Add(file);
    auto* exit = new TMenuItem(this);
    exit->Caption = "E&xit";
    exit->OnClick = [this](TObject*) { lines_->push_back("exit"); };
    file->Add(exit);
    Menu = menu;
    memo = new TMemo(this);
    memo->Parent = this;
    memo->OnExit = [this](TObject*) {
      lines_->push_back("exit memo");  // uses the form's own data
      log_->push_back("OnExit");
    };
  }
  ~ProgramForm() override { lines_.reset(); }
  TMemo* memo = nullptr;

 private:
  std::vector<std::string>* log_;
  std::unique_ptr<std::vector<std::string>> lines_;
};

TEST(Teardown, FormsWithMenusAndAFocusedMemoGoQuietly) {
  std::vector<std::string> log;
  for (bool ownedByAnotherComponent : {false, true}) {
    SCOPED_TRACE(ownedByAnotherComponent);
    TComponent owner(nullptr);
    auto* form = new ProgramForm(ownedByAnotherComponent ? &owner : nullptr, &log);
    // A menu set by code shows its bar like one read from a resource.
    TComponent* menu = form->Menu;
    ASSERT_NE(dynamic_cast<TMainMenu*>(menu), nullptr);
    EXPECT_EQ(static_cast<TMainMenu*>(menu)->Bar()->parentWidget(), form->Window());
    form->Visible = true;
    form->Window()->activateWindow();
    QApplication::setActiveWindow(form->Window());
    form->memo->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(form->memo->Focused());
    if (ownedByAnotherComponent)
      owner.DestroyComponents();
    else
      delete form;
    Application->ProcessMessages();
  }
  // The memo lost its focus only because its window went away.
  EXPECT_TRUE(log.empty());
}

// A "-" item is a plain line: its caption stays "-" but no text is shown.
TEST(MenuLines, ShowNoTextBesideTheLine) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  auto* file = new TMenuItem(&form);
  file->Caption = "File";
  menu->Items->Add(file);
  auto* line = new TMenuItem(&form);
  line->Caption = "-";
  file->Add(line);
  ASSERT_EQ(menu->Bar()->actions().size(), 1);
  QMenu* sub = menu->Bar()->actions()[0]->menu();
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->actions().size(), 1);
  EXPECT_TRUE(sub->actions()[0]->isSeparator());
  EXPECT_EQ(sub->actions()[0]->text(), QString());
  EXPECT_EQ(std::string(line->Caption()), "-");
  line->Caption = "Exit";
  EXPECT_EQ(sub->actions()[0]->text(), QString("Exit"));
}

class StackingTest : public ::testing::Test {
 protected:
  void SetUp() override { form = ShownWhiteForm(); }
  TShape* AddShape(int left, TColor color) {
    auto* s = new TShape(form.get());
    s->SetBounds(left, 20, 60, 60);
    s->Brush->Color = color;
    s->Parent = form.get();
    s->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
      pressed.push_back(sender);
    };
    return s;
  }
  std::unique_ptr<TForm> form;
  std::vector<TObject*> pressed;
};

TEST_F(StackingTest, GraphicControlsMoveAmongTheGraphicControlsOnly) {
  TShape* red = AddShape(10, clRed);
  TShape* green = AddShape(30, clLime);
  TShape* blue = AddShape(50, clBlue);
  auto* button = new TestButton(form.get());
  button->Parent = form.get();
  button->SetBounds(150, 100, 40, 40);
  Application->ProcessMessages();
  EXPECT_EQ(SurfacePixel(form.get(), 55, 50), ColorToQRgb(clBlue));

  red->BringToFront();
  Application->ProcessMessages();
  EXPECT_EQ(form->Controls(), (std::vector<TControl*>{green, blue, red, button}));
  EXPECT_EQ(SurfacePixel(form.get(), 55, 50), ColorToQRgb(clRed));
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(55, 50));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(55, 50));

  red->SendToBack();
  Application->ProcessMessages();
  EXPECT_EQ(form->Controls(), (std::vector<TControl*>{red, green, blue, button}));
  EXPECT_EQ(SurfacePixel(form.get(), 55, 50), ColorToQRgb(clBlue));
  EXPECT_EQ(SurfacePixel(form.get(), 35, 50), ColorToQRgb(clLime));
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(55, 50));
  EXPECT_EQ(pressed, (std::vector<TObject*>{red, blue}));
}

// A right press whose handler runs a pop-up menu: the menu takes the release,
// so the pressed control never sees it. The next press goes where it lands.
TEST_F(StackingTest, APopUpFromAPressLeavesNoCapture) {
  TShape* block = AddShape(10, clRed);
  TShape* other = AddShape(120, clBlue);
  TPopupMenu popup(form.get());
  auto* remove = new TMenuItem(form.get());
  remove->Caption = "Delete";
  popup.Items->Add(remove);
  RecordingPopupMenus chooser;
  chooser.answers = {"", ""};
  ServiceOverride<PopupMenuService> use{&chooser};
  block->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    pressed.push_back(sender);
    if (button == mbRight) popup.Popup(x, y);
  };

  // Qt may or may not still count the right button as held when the next
  // press comes: either way it goes to the control under the pointer.
  for (Qt::MouseButtons held :
       {Qt::MouseButtons(Qt::NoButton), Qt::MouseButtons(Qt::RightButton)}) {
    pressed.clear();
    SendMouse(form.get(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
              QPoint(20, 30));
    ASSERT_EQ(chooser.calls.size(), held == Qt::NoButton ? 1u : 2u);
    SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, held | Qt::LeftButton,
              QPoint(130, 30));
    SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, held, QPoint(130, 30));
    if (held != Qt::NoButton)
      SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
                QPoint(130, 30));
    EXPECT_EQ(pressed, (std::vector<TObject*>{block, other}));
  }
}

}  // namespace
