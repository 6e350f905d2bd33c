// Menus: a form's main menu (a menu bar above its client area), pop-up
// menus and their items.
//
// An item's caption may mark its accelerator with '&'; the caption "-" makes
// a separator. An item with items of its own opens a submenu. Checked shows a
// check mark (choosing the item does not toggle it); checking a RadioItem
// unchecks the other radio items of its GroupIndex under the same parent.
//
// TPopupMenu::Popup(X, Y) runs OnPopup, then asks the pop-up service for the
// user's choice at that screen point, and runs the chosen item's OnClick
// before it returns. Tests replace the service (RecordingPopupMenus).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Services.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMenu;
class TMenuItem;
class TForm;

// `Item->Items[i]`: the i-th subitem.
class MenuItemIndexer {
 public:
  explicit MenuItemIndexer(const TMenuItem* item) : item_(item) {}
  TMenuItem* operator[](int index) const;

 private:
  const TMenuItem* item_;
};

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  // Leaves its parent and destroys its subitems.
  ~TMenuItem() override;

  AnsiString GetCaption() const { return caption_; }
  void SetCaption(const AnsiString& v);
  bool GetChecked() const { return checked_; }
  void SetChecked(bool v);
  bool GetRadioItem() const { return radio_item_; }
  void SetRadioItem(bool v);
  int GetGroupIndex() const { return group_index_; }
  void SetGroupIndex(int v) { group_index_ = v; }
  bool GetVisible() const { return visible_; }
  void SetVisible(bool v);
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool v);
  AnsiString GetHint() const { return hint_; }
  void SetHint(const AnsiString& v);

  Property<&TMenuItem::GetCaption, &TMenuItem::SetCaption> Caption{this};
  Property<&TMenuItem::GetChecked, &TMenuItem::SetChecked> Checked{this};
  Property<&TMenuItem::GetRadioItem, &TMenuItem::SetRadioItem> RadioItem{this};
  Property<&TMenuItem::GetGroupIndex, &TMenuItem::SetGroupIndex> GroupIndex{this};
  Property<&TMenuItem::GetVisible, &TMenuItem::SetVisible> Visible{this};
  Property<&TMenuItem::GetEnabled, &TMenuItem::SetEnabled> Enabled{this};
  Property<&TMenuItem::GetHint, &TMenuItem::SetHint> Hint{this};

  // Subitems.
  int GetCount() const { return static_cast<int>(items_.size()); }
  ReadOnlyProperty<&TMenuItem::GetCount> Count{this};
  TMenuItem* GetItem(int index) const;
  MenuItemIndexer Items{this};
  TMenuItem* GetParent() const { return parent_; }
  ReadOnlyProperty<&TMenuItem::GetParent> Parent{this};
  // Place among the parent's items, -1 without a parent.
  int GetMenuIndex() const;
  ReadOnlyProperty<&TMenuItem::GetMenuIndex> MenuIndex{this};

  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out (it is not destroyed).
  void Remove(TMenuItem* Item);
  // Takes the item at Index out and destroys it.
  void Delete(int Index);
  // Destroys every subitem.
  void Clear();
  int IndexOf(const TMenuItem* Item) const;
  // The subitem whose caption, without '&', equals ACaption (ignoring
  // case), or nullptr.
  TMenuItem* Find(const AnsiString& ACaption) const;
  bool IsLine() const { return caption_ == "-"; }

  // Runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  // The menu this item belongs to (through its parents), or nullptr.
  TMenu* GetMenu() const;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  bool SetParentComponent(TComponent* parent) override;

  // --- Qt side.
  QAction* Action() const { return action_.get(); }
  // The submenu holding the subitems' actions (created on demand).
  QMenu* SubMenu();

 private:
  friend class TMenu;
  void ActionTriggered();
  void AttachChild(int index, TMenuItem* item);
  QWidget* ChildContainer();

  AnsiString caption_;
  bool checked_ = false;
  bool radio_item_ = false;
  int group_index_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  AnsiString hint_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on a menu's root item only
  std::vector<TMenuItem*> items_;
  std::unique_ptr<QAction> action_;
  std::unique_ptr<QMenu> submenu_;
};

// A menu: a root item whose subitems are the menu's entries.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* const Items;

  // Where the root's subitems are shown (the menu bar or the pop-up).
  virtual QWidget* ItemContainer() = 0;
  // Whether an item's action should run its click (false while a pop-up's
  // choice is being made by the pop-up service).
  virtual bool ActionsRunClicks() const { return true; }
};

// The menu bar of a form. It appears on the form that owns it once the form's
// Menu names it (from the resource, or by code through AttachTo).
class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  QWidget* ItemContainer() override;
  QMenuBar* Bar() const;
  // Shows the bar on the form (the form's client area starts below it).
  void AttachTo(TForm* form);

  void Loaded() override;

 private:
  struct BarHolder;
  std::unique_ptr<BarHolder> bar_;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // Runs OnPopup, lets the user choose at the screen point (X, Y) and runs
  // the chosen item's OnClick, all before it returns.
  virtual void Popup(int X, int Y);
  TNotifyEvent OnPopup;
  TPopupAlignment Alignment = paLeft;
  bool AutoPopup = true;
  TPoint GetPopupPoint() const { return popup_point_; }
  ReadOnlyProperty<&TPopupMenu::GetPopupPoint> PopupPoint{this};

  QWidget* ItemContainer() override;
  bool ActionsRunClicks() const override { return !choosing_; }

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  TPoint popup_point_;
  bool choosing_ = false;
  std::unique_ptr<QMenu> widget_;
};

// --- The pop-up service --------------------------------------------------------------
class PopupMenuService {
 public:
  virtual ~PopupMenuService() = default;
  // Shows the menu at the screen point and returns the item the user chose
  // (possibly in a submenu), or nullptr when the menu was dismissed. Runs no
  // item's OnClick itself.
  virtual TMenuItem* Choose(TPopupMenu* menu, int x, int y) = 0;
};

// The real menu: a QMenu run modally at the point.
class QtPopupMenus : public PopupMenuService {
 public:
  TMenuItem* Choose(TPopupMenu* menu, int x, int y) override;
};

// Records every pop-up and answers from a script. An answer names the item
// to choose (its Name, or its caption without '&'), searched through the
// submenus; an empty answer, an empty script, or an item that is hidden or
// disabled (which the user could not choose) dismisses the menu.
class RecordingPopupMenus : public PopupMenuService {
 public:
  struct Call {
    std::string menu;  // the menu's Name
    int x, y;
    std::vector<std::string> captions;  // the visible top-level captions
  };
  TMenuItem* Choose(TPopupMenu* menu, int x, int y) override;
  std::vector<Call> calls;
  std::deque<std::string> answers;
};

// Removes '&' accelerator marks ("&&" stands for '&').
std::string StripHotkey(const std::string& caption);
