// Menus: items, check marks, hidden items, and the pop-up's choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace {

// Builds menus from items and checks that the item tree and the Qt actions behind it stay in step,
// and that a pop-up runs the chosen item's handler itself. Item names, captions and attaches one
// entry, with the form as owner. The pop-up tests replace the chooser through ServiceOverride.
// Popup runs OnPopup first, then asks the chooser for an item, and runs that item's OnClick before
// it returns.
TMenuItem* Item(TComponent* owner, const char* name, const char* caption, TMenuItem* parent) {
  auto* i = new TMenuItem(owner);
  i->Name = name;
  i->Caption = caption;
  parent->Add(i);
  return i;
}

TEST(MenuItem, StructureCaptionsAndFind) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = Item(&form, "File1", "&File", menu->Items);
  TMenuItem* copy = Item(&form, "CopyForm1", "Copy Form", file);
  TMenuItem* line = Item(&form, "N1", "-", file);
  TMenuItem* exit = Item(&form, "Exit1", "E&xit", file);
  EXPECT_EQ(menu->Items->Count(), 1);
  EXPECT_EQ(file->Count(), 3);
  EXPECT_EQ(file->Items[2], exit);
  EXPECT_EQ(exit->MenuIndex(), 2);
  EXPECT_EQ(file->Find("exit"), exit) << "found by caption without '&', ignoring case";
  // Hotkey marks are dropped from the searched text too, so "&Copy Form" finds the item whose
  // caption has none.
  EXPECT_EQ(file->Find("&Copy Form"), copy);
  EXPECT_EQ(file->Find("Paste"), nullptr);
  EXPECT_TRUE(line->IsLine());
  EXPECT_TRUE(line->Action()->isSeparator());
  EXPECT_EQ(file->SubMenu()->actions(),
            (QList<QAction*>{copy->Action(), line->Action(), exit->Action()}));
  auto* save = new TMenuItem(&form);
  save->Caption = "Save Form";
  file->Insert(1, save);
  EXPECT_EQ(file->SubMenu()->actions().at(1), save->Action());
  // After the insert the order is Copy, Save, line, Exit, so index 2 is the line; removing it
  // takes the count from four to three.
  file->Delete(2);  // the separator
  EXPECT_EQ(file->Count(), 3);
  EXPECT_EQ(file->SubMenu()->actions().size(), 3);
  // An index past the end throws instead of giving a null item.
  EXPECT_THROW(file->Items[9], EInvalidOperation);
  EXPECT_THROW(file->Add(copy), EInvalidOperation) << "an item has one place";
  // A doubled "&&" stands for a real ampersand and leaves one behind, while a single "&" only
  // marks the hotkey and disappears.
  EXPECT_EQ(StripHotkey("Salt && &Pepper"), "Salt & Pepper");
}

TEST(MenuItem, CheckMarksFollowCheckedOnly) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* system = Item(&form, "System1", "System", menu->Items);
  TMenuItem* xp = Item(&form, "WindowsXP1", "WindowsXP", system);
  TMenuItem* w2k = Item(&form, "Windows20001", "Windows2000", system);
  system->Visible = false;
  EXPECT_FALSE(system->Action()->isVisible());
  xp->Checked = true;
  int clicks = 0;
  w2k->OnClick = [&](TObject*) { ++clicks; };
  w2k->Action()->trigger();  // the user chooses it
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(w2k->Checked()) << "choosing an item does not check it";
  // Qt toggles a checkable action when it is triggered, so the action's own mark is tested beside
  // the item's.
  EXPECT_FALSE(w2k->Action()->isChecked());
  EXPECT_TRUE(xp->Action()->isChecked());
  w2k->Enabled = false;
  w2k->Click();
  EXPECT_EQ(clicks, 1) << "a disabled item does not run";
  // Radio items of one group: checking one unchecks the others.
  for (TMenuItem* i : {xp, w2k}) {
    // Both items need the flag and the same group number before the check below. At this point xp
    // still holds its mark from earlier.
    i->RadioItem = true;
    i->GroupIndex = 1;
  }
  w2k->Checked = true;
  EXPECT_FALSE(xp->Checked());
  EXPECT_FALSE(xp->Action()->isChecked());
}

struct PopupFixture : ::testing::Test {
  TForm form{nullptr};
  TPopupMenu* popup = nullptr;
  TMenuItem* properties = nullptr;
  TMenuItem* remove = nullptr;
  std::vector<std::string> log;
  RecordingPopupMenus chooser;
  // Declared after chooser, so it is destroyed first and the override never outlives the object it
  // points to.
  ServiceOverride<PopupMenuService> use{&chooser};
  void SetUp() override {
    popup = new TPopupMenu(&form);
    popup->Name = "ElementPopupMenu";
    properties = Item(&form, "Properties1", "Properties", popup->Items);
    Item(&form, "N1", "-", popup->Items);
    remove = Item(&form, "Delete1", "Delete", popup->Items);
    popup->OnPopup = [this](TObject*) { log.push_back("popup"); };
    properties->OnClick = [this](TObject*) { log.push_back("properties"); };
    remove->OnClick = [this](TObject*) { log.push_back("delete"); };
  }
};

TEST_F(PopupFixture, ChoiceRunsBeforePopupReturns) {
  // Answers match an item by name, as "Delete1" does, or by caption with the "&" ignored, as
  // "&Properties" does.
  chooser.answers = {"Delete1", "&Properties"};
  popup->Popup(601, 242);
  log.push_back("returned");
  popup->Popup(10, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "delete", "returned", "popup", "properties"}));
  ASSERT_EQ(chooser.calls.size(), 2u);
  EXPECT_EQ(chooser.calls[0].menu, "ElementPopupMenu");
  EXPECT_EQ(chooser.calls[0].x, 601);
  EXPECT_EQ(chooser.calls[0].y, 242);
  EXPECT_EQ(chooser.calls[0].captions, (std::vector<std::string>{"Properties", "-", "Delete"}));
  // The point belongs to the latest call, so (601, 242) has been replaced.
  EXPECT_EQ(popup->PopupPoint(), TPoint(10, 20));
}

TEST_F(PopupFixture, DismissedOrUnreachableChoiceRunsNothing) {
  remove->Visible = false;
  // Three ways to choose nothing: a dismissed menu, an item that is hidden, and a name no item
  // has. OnPopup still runs for each, which gives the four log entries.
  chooser.answers = {"", "Delete1", "Nothing"};
  for (int i = 0; i < 4; ++i) popup->Popup(0, 0);  // the last has no answer left
  EXPECT_EQ(log, (std::vector<std::string>(4, "popup")));
  // Hidden items are not offered to the chooser at all, so "Delete" is missing from the captions.
  EXPECT_EQ(chooser.calls.back().captions, (std::vector<std::string>{"Properties", "-"}));
}

TEST_F(PopupFixture, ItemActionsDoNotRunWhileTheChoiceIsMade) {
  // A real menu triggers the chosen action while it runs; the click must
  // still run once, from Popup.
  struct TriggeringChooser : PopupMenuService {
    // Triggers the action and also returns the item, which gives OnClick two chances to run.
    TMenuItem* Choose(TPopupMenu*, int, int) override {
      item->Action()->trigger();
      return item;
    }
    TMenuItem* item = nullptr;
  } triggering;
  triggering.item = properties;
  // Takes over from the fixture's recorder until the test ends, so the recorder gets no call here.
  ServiceOverride<PopupMenuService> useTriggering(&triggering);
  popup->Popup(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "properties"}));
}

TEST(PopupService, RealServiceIsAQtMenu) {
  EXPECT_NE(dynamic_cast<QtPopupMenus*>(&Service<PopupMenuService>::Get()), nullptr);
}

}  // namespace
