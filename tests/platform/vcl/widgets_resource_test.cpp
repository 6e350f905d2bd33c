// A window built from a resource with the windowed controls, menus and
// dialogs, its handlers bound by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The On... lines name their handlers as plain strings, so a window must have bound each name
// before it loads this text. FreqScrollBar lists Position = 320 before Min and Max, so the value
// must survive whatever range the bar starts with. GainUpDn gives no Position, which the click
// test below relies on.
const char* kMainWindow = R"(object MainWindow: TMainWindow
  BorderStyle = bsSingle
  Caption = 'Varelium'
  ClientHeight = 235
  ClientWidth = 539
  Color = clSilver
  Menu = MainMenu1
  object MsgList: TListBox
    Left = 8
    Top = 8
    Width = 265
    Height = 150
    Items.Strings = (
      'ready')
  end
  object StartBtn: TButton
    Left = 8
    Top = 168
    Caption = 'RUN'
    Font.Color = clBlue
    OnClick = StartBtnClick
  end
  object Panel1: TPanel
    Left = 290
    Top = 8
    Width = 240
    Height = 120
    BevelOuter = bvLowered
    Caption = ''
    object FreqDisp: TMemo
      Left = 8
      Top = 8
      Width = 100
      Height = 24
      Alignment = taCenter
      WantReturns = False
      WordWrap = False
      Lines.Strings = (
        '32.0')
      OnKeyPress = FreqDispKeyPress
      OnExit = FreqDispExit
    end
    object FreqScrollBar: TScrollBar
      Left = 8
      Top = 40
      Position = 320
      Min = 10
      Max = 20480
      LargeChange = 10
      OnChange = FreqScrollBarChange
    end
    object GainUpDn: TUpDown
      Left = 120
      Top = 8
      Min = -100
      Max = 100
      OnClick = GainUpDnClick
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object CopyForm1: TMenuItem
        Caption = 'Copy Form'
        OnClick = CopyForm1Click
      end
    end
    object Setup1: TMenuItem
      Caption = 'Setup'
      object System1: TMenuItem
        Caption = 'System'
        Visible = False
        object WindowsXP1: TMenuItem
          Caption = 'WindowsXP'
          Checked = True
        end
      end
    end
  end
  object ElementPopupMenu: TPopupMenu
    OwnerDraw = True
    OnPopup = ElementPopupMenuPopup
    object Properties1: TMenuItem
      Caption = 'Properties'
      OnClick = CopyForm1Click
    end
  end
  object SaveConfigDialog: TSaveDialog
    DefaultExt = '.cfg'
    Filter = 'Configuration Files|*.cfg|All Files|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
end
)";

// The field names repeat the object names of the resource, and loading connects the two. The
// nullptr initialisers of the fields run before the constructor body, so the pointers filled in by
// the load at its end are not wiped again.
class TMainWindow : public TForm {
 public:
  explicit TMainWindow(TComponent* owner) : TForm(owner) {
    // All binding comes before LoadFormResource, because names are looked up while the resource
    // loads. The handlers have three different signatures: a plain notification, a key press with
    // a changeable character, and an up-down click with its arrow.
    Bind("StartBtnClick", &TMainWindow::StartBtnClick);
    Bind("CopyForm1Click", &TMainWindow::CopyForm1Click);
    Bind("FreqDispKeyPress", &TMainWindow::FreqDispKeyPress);
    Bind("FreqDispExit", &TMainWindow::FreqDispExit);
    Bind("FreqScrollBarChange", &TMainWindow::FreqScrollBarChange);
    Bind("GainUpDnClick", &TMainWindow::GainUpDnClick);
    Bind("ElementPopupMenuPopup", &TMainWindow::ElementPopupMenuPopup);
    // The field is still null here and is filled during the load. Nesting does not matter to the
    // lookup: FreqDisp lies inside Panel1 and WindowsXP1 two menu levels down, yet both are bound
    // from the window.
    BindComponent("MsgList", MsgList);
    BindComponent("StartBtn", StartBtn);
    BindComponent("FreqDisp", FreqDisp);
    BindComponent("FreqScrollBar", FreqScrollBar);
    BindComponent("GainUpDn", GainUpDn);
    BindComponent("MainMenu1", MainMenu1);
    BindComponent("WindowsXP1", WindowsXP1);
    BindComponent("System1", System1);
    BindComponent("ElementPopupMenu", ElementPopupMenu);
    BindComponent("SaveConfigDialog", SaveConfigDialog);
    // This must stay the last step, and the resource must already be registered under this name
    // when a window is constructed.
    LoadFormResource("TMainWindow");
  }
  void StartBtnClick(TObject*) { log.push_back("start"); }
  void CopyForm1Click(TObject* sender) {
    // CopyForm1 and Properties1 share this handler, so the sender's name in the log tells which
    // item ran it. The cast is unchecked and holds only while the senders are components.
    log.push_back("copy:" + static_cast<TComponent*>(sender)->Name);
  }
  void FreqDispKeyPress(TObject*, char& key) {
    // A refused character is passed back as 0 through the reference; here '.' is refused as well
    // as letters.
    if (key < '0' || key > '9') key = 0;
  }
  void FreqDispExit(TObject*) { log.push_back("exit"); }
  void FreqScrollBarChange(TObject*) {
    log.push_back("bar:" + std::to_string(FreqScrollBar->Position));
  }
  void GainUpDnClick(TObject*, TUDBtnType) {
    // The position is read after the arrow has stepped it, so the entry holds the new value.
    log.push_back("gain:" + std::to_string(GainUpDn->Position));
  }
  void ElementPopupMenuPopup(TObject*) { log.push_back("popup"); }

  TListBox* MsgList = nullptr;
  TButton* StartBtn = nullptr;
  TMemo* FreqDisp = nullptr;
  TScrollBar* FreqScrollBar = nullptr;
  TUpDown* GainUpDn = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* WindowsXP1 = nullptr;
  TMenuItem* System1 = nullptr;
  TPopupMenu* ElementPopupMenu = nullptr;
  TSaveDialog* SaveConfigDialog = nullptr;
  // Handlers append here in the order they run, so one comparison checks both which handlers ran
  // and their sequence.
  std::vector<std::string> log;
};

TEST(WidgetResource, WindowIsBuiltAndHandlersAreBoundByName) {
  // Registration has to precede construction, since the constructor loads the resource by this
  // name.
  RegisterFormResource("TMainWindow", kMainWindow);
  TMainWindow w(nullptr);
  w.Visible = true;
  EXPECT_EQ(w.MsgList->Items->Strings[0], "ready");
  EXPECT_EQ(w.FreqDisp->Text(), "32.0");
  EXPECT_EQ(w.FreqScrollBar->Position(), 320) << "the range is applied after the whole resource";
  EXPECT_TRUE(w.log.empty()) << "loading runs no change handler";
  EXPECT_TRUE(w.WindowsXP1->Checked());
  EXPECT_FALSE(w.System1->Visible());
  // An object nested in the resource gets the enclosing object as its Parent. Panel1 has no bound
  // field, so it is looked up by name.
  EXPECT_EQ(w.FreqDisp->Parent(), w.FindComponent("Panel1"));

  QTest::mouseClick(static_cast<QPushButton*>(w.StartBtn->GetHandle()), Qt::LeftButton);
  // Unlike the load, a position assigned by code afterwards does run OnChange, which logs
  // "bar:400".
  w.FreqScrollBar->Position = 400;
  // The up-down starts at 0, so one click on the upper arrow gives 1 and logs "gain:1".
  QTest::mouseClick(w.GainUpDn->NextButton(), Qt::LeftButton);
  // The first index picks File1 and the second CopyForm1. Triggering the Qt action runs the item's
  // OnClick with the item itself as sender.
  w.MainMenu1->Items->Items[0]->Items[0]->Action()->trigger();
  RecordingPopupMenus chooser;
  // While this object lives, popup menus ask the recorder instead of waiting for a person. It
  // picks the item named in answers.
  ServiceOverride<PopupMenuService> use(&chooser);
  chooser.answers = {"Properties1"};
  w.ElementPopupMenu->Popup(100, 100);
  // OnPopup runs before the choice is made, so "popup" comes ahead of the chosen item's entry.
  EXPECT_EQ(w.log, (std::vector<std::string>{"start", "bar:400", "gain:1", "copy:CopyForm1",
                                             "popup", "copy:Properties1"}));

  // The menu bar sits above the client area.
  ASSERT_NE(w.MainMenu1->Bar(), nullptr);
  EXPECT_NE(w.MainMenu1->Bar()->parentWidget(), nullptr);
  // Only File1 and Setup1 are top-level entries; their nested items are not counted.
  EXPECT_EQ(w.MainMenu1->Bar()->actions().size(), 2);
  // The client height stays as the resource gives it: the menu bar adds to the window and takes
  // nothing from the 235.
  EXPECT_EQ(w.ClientHeight(), 235);
  const FormFrame frame = FrameOf(bsSingle);
  // The distance from the window's top edge to client row 0 is the caption, one border and the
  // menu bar.
  EXPECT_EQ(w.ClientToScreen(TPoint(0, 0)).y - w.Top,
            frame.caption + frame.border + kMenuBarHeight);

  RecordingFileDialogs dialogs;
  ServiceOverride<FileDialogService> useDialogs(&dialogs);
  // The answer has no extension, so the dialog must add DefaultExt. That value already starts with
  // a dot, and the result still has just one: "/tmp/mine.cfg".
  dialogs.answers = {"/tmp/mine"};
  ASSERT_TRUE(w.SaveConfigDialog->Execute());
  EXPECT_EQ(w.SaveConfigDialog->FileName, "/tmp/mine.cfg");
  // The recorder keeps each request, which shows that the option set in the resource reached the
  // dialog service.
  EXPECT_TRUE(dialogs.requests[0].options.Contains(ofOverwritePrompt));
}

// A bare window for resources that must fail.
class TProbe : public TForm {
 public:
  explicit TProbe(TComponent* owner) : TForm(owner) {
    // Notify is bound so that the wrong-type case below fails on its signature and not on an
    // unknown name.
    Bind("Notify", &TProbe::Notify);
    LoadFormResource("TProbe");
  }
  void Notify(TObject*) {}
};

TEST(WidgetResource, UnknownPropertyOrWrongHandlerTypeIsAnError) {
  // Each call registers a new body under the same name, replacing the previous one, and then
  // constructs a probe. A loading error leaves the constructor as an exception, which the
  // expectations catch.
  auto load = [](const std::string& body) {
    RegisterFormResource("TProbe", "object Probe: TProbe\n" + body + "end\n");
    TProbe p(nullptr);
  };
  // A known property loads without error, which shows that the surrounding text is valid and that
  // the failures below come from their one changed line.
  EXPECT_NO_THROW(load("  object U: TUpDown\n    Increment = 5\n  end\n"));
  EXPECT_THROW(load("  object U: TUpDown\n    Frequency = 3\n  end\n"), EResourceError);
  // An up-down's click takes the arrow; a plain notify handler does not fit.
  EXPECT_THROW(load("  object U: TUpDown\n    OnClick = Notify\n  end\n"), EResourceError);
  // The property exists here but the value is not one of its enumeration names, and that is an
  // error too.
  EXPECT_THROW(load("  object M: TMemo\n    ScrollBars = ssDiagonal\n  end\n"), EResourceError);
}

}  // namespace
