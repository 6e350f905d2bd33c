/*
 * Menus are trees of TMenuItem in which each item owns a QAction and copies its caption, check
 * mark and state into it, the item's own fields being the ones that count. Inserting an item also
 * places its action in the Qt widget of its parent: the menu's own bar or pop-up for the root, a
 * submenu for the others. A triggered action returns through ActionTriggered to Click, while a
 * pop-up asks a replaceable service which item was chosen and clicks that one itself. Destructors
 * unlink items from list and widget, so items must go before the widget that shows them.
 */
#include "platform/vcl/Menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <functional>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalLoops.h"
#include "platform/vcl/Surface.h"
#include "platform/vcl/SysUtils.h"

// A doubled ampersand becomes one and a single one is dropped, even at the very end: "&Save &&
// Exit" gives "Save & Exit".
std::string StripHotkey(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// --- TMenuItem -------------------------------------------------------------------

TMenuItem* MenuItemIndexer::operator[](int index) const { return item_->GetItem(index); }

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), action_(std::make_unique<QAction>()) {
  QObject::connect(action_.get(), &QAction::triggered, [this] { ActionTriggered(); });
}

// Leaving the parent first keeps its list free of a dead pointer, and Clear counts on this to make
// progress. The action lets go of the submenu before either is destroyed.
TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  Clear();
  if (action_) action_->setMenu(nullptr);
}

void TMenuItem::SetCaption(const AnsiString& v) {
  caption_ = v;
  action_->setSeparator(IsLine());
  // A separator with text shows that text beside its line in some styles.
  action_->setText(IsLine() ? QString() : QString::fromStdString(v));
}

void TMenuItem::SetChecked(bool v) {
  checked_ = v;
  // Only a checked item shows a mark, as in the classic menus.
  action_->setCheckable(v);
  // Comes after setCheckable because Qt ignores setChecked(true) on an action that is not
  // checkable.
  action_->setChecked(v);
  // Checking a radio item clears the checked radio items of the same group under the same parent;
  // with groups 1 and 2 side by side, checking in group 1 leaves group 2 alone. The nested call
  // passes false and so goes no deeper. Unchecking picks no replacement, so a group may have no
  // mark.
  if (v && radio_item_ && parent_)
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_ &&
          sibling->checked_)
        sibling->SetChecked(false);
}

// Applying the check again clears the siblings when Checked was set before RadioItem, so a
// resource may give the two in either order.
void TMenuItem::SetRadioItem(bool v) {
  radio_item_ = v;
  if (checked_) SetChecked(true);
}

void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  action_->setVisible(v);
}

void TMenuItem::SetEnabled(bool v) {
  enabled_ = v;
  action_->setEnabled(v);
}

void TMenuItem::SetHint(const AnsiString& v) {
  hint_ = v;
  action_->setStatusTip(QString::fromStdString(v));
}

TMenuItem* TMenuItem::GetItem(int index) const {
  if (index < 0 || index >= GetCount())
    throw EInvalidOperation("Menu index out of range (" + std::to_string(index) + ")");
  return items_[static_cast<size_t>(index)];
}

int TMenuItem::GetMenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(GetCount(), Item); }

// Index may equal the count, which appends. All checks come before the first change, so a throw
// leaves both trees as they were.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item->parent_) throw EInvalidOperation("Menu item inserted twice");
  if (Index < 0 || Index > GetCount())
    throw EInvalidOperation("Menu index out of range (" + std::to_string(Index) + ")");
  // Walks from this item up to the root, so an item can be put neither into itself nor into one of
  // its descendants.
  for (const TMenuItem* p = this; p; p = p->parent_)
    if (p == Item) throw EInvalidOperation("A menu item cannot contain itself");
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
  AttachChild(Index, Item);
}

// Expects the item to be in items_ already, so its next sibling is at index + 1. Inserting at 1
// into three items makes four, and the action goes before that of item 2; for the last item the
// null makes Qt append.
void TMenuItem::AttachChild(int index, TMenuItem* item) {
  QWidget* container = ChildContainer();
  if (!container) return;
  QAction* before =
      index + 1 < GetCount() ? items_[static_cast<size_t>(index) + 1]->Action() : nullptr;
  container->insertAction(before, item->Action());
}

QWidget* TMenuItem::ChildContainer() { return menu_ ? menu_->ItemContainer() : SubMenu(); }

// Made only when the first child arrives, so an item without children stays a plain entry. setMenu
// does not take ownership; the item keeps the submenu.
QMenu* TMenuItem::SubMenu() {
  if (!submenu_) {
    submenu_ = std::make_unique<QMenu>();
    action_->setMenu(submenu_.get());
  }
  return submenu_.get();
}

// Unlinks without deleting; an item that is not a child is ignored.
void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(items_.begin(), items_.end(), Item);
  if (it == items_.end()) return;
  items_.erase(it);
  Item->parent_ = nullptr;
  // Reads submenu_ directly because ChildContainer would create a submenu merely to remove from
  // it.
  if (QWidget* container = menu_ ? menu_->ItemContainer() : submenu_.get())
    container->removeAction(Item->Action());
}

void TMenuItem::Delete(int Index) { delete GetItem(Index); }

// Each deleted child takes itself out of items_ through Remove, which is what ends the loop.
void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

// Looks at direct children only and returns the first match, ignoring hotkey marks on both sides.
TMenuItem* TMenuItem::Find(const AnsiString& ACaption) const {
  const std::string wanted = StripHotkey(ACaption);
  for (TMenuItem* i : items_)
    if (SameText(StripHotkey(i->caption_), wanted)) return i;
  return nullptr;
}

// Only the root item of a menu has menu_ set, so a tree that belongs to no menu gives null.
TMenu* TMenuItem::GetMenu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

void TMenuItem::ActionTriggered() {
  // Qt flips a checkable action by itself; the mark follows Checked only.
  action_->setChecked(checked_);
  if (TMenu* m = GetMenu(); m && !m->ActionsRunClicks()) return;
  Click();
}

// A disabled item ignores calls from code as well as from the user.
void TMenuItem::Click() {
  if (enabled_) FireEvent(OnClick, this);
}

bool TMenuItem::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Caption")
    Caption = r.String(v);
  else if (name == "Checked")
    Checked = r.Boolean(v);
  else if (name == "RadioItem")
    RadioItem = r.Boolean(v);
  else if (name == "GroupIndex")
    GroupIndex = r.Int(v);
  else if (name == "Visible")
    Visible = r.Boolean(v);
  else if (name == "Enabled")
    Enabled = r.Boolean(v);
  else if (name == "Hint")
    Hint = r.String(v);
  else if (name == "OnClick")
    OnClick = r.Handler<TNotifyEvent>(v);
  else
    return TComponent::ReadProperty(name, v, r);
  return true;
}

bool TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items->Add(this);
    return true;
  }
  if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
    return true;
  }
  return false;
}

// --- TMenu -------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(nullptr)) {
  // This link makes the root's children go into the menu's own widget and lets GetMenu find the
  // menu from any depth.
  Items->menu_ = this;
}

TMenu::~TMenu() {
  // The items go before the container that shows them.
  Items->Clear();
  delete Items;
}

// --- TMainMenu --------------------------------------------------------------------

struct TMainMenu::BarHolder {
  // Turns null by itself when Qt destroys the bar along with a parent widget.
  QPointer<QMenuBar> bar;
  TForm* form = nullptr;
};

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), bar_(std::make_unique<BarHolder>()) {
  bar_->bar = new QMenuBar;
  bar_->bar->setNativeMenuBar(false);
}

TMainMenu::~TMainMenu() {
  // Removing an item calls the virtual ItemContainer, which reaches this class only until its
  // destructor ends; leaving it to ~TMenu would be too late.
  Items->Clear();
  if (QMenuBar* bar = bar_->bar) {
    // A form that goes first hands the bar back (it has no parent then).
    if (bar_->form && bar->parentWidget()) bar_->form->SetMenuBarWidget(nullptr);
    delete bar;
  }
}

QWidget* TMainMenu::ItemContainer() { return bar_->bar; }
QMenuBar* TMainMenu::Bar() const { return bar_->bar; }

// The old form gives up the bar before the new one receives it. A null form only detaches.
void TMainMenu::AttachTo(TForm* form) {
  if (!bar_->bar || form == bar_->form) return;
  if (bar_->form && bar_->bar->parentWidget()) bar_->form->SetMenuBarWidget(nullptr);
  bar_->form = form;
  if (form) form->SetMenuBarWidget(bar_->bar);
}

void TMainMenu::Loaded() {
  TMenu::Loaded();
  if (auto* form = dynamic_cast<TForm*>(GetOwner()); form && form->GetMenu() == this)
    AttachTo(form);
}

// --- TPopupMenu --------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
  // Must precede the reset: removing items asks ItemContainer, which would build a new widget if
  // the old one were gone.
  Items->Clear();
  widget_.reset();
}

QWidget* TPopupMenu::ItemContainer() {
  if (!widget_) widget_ = std::make_unique<QMenu>();
  return widget_.get();
}

void TPopupMenu::Popup(int X, int Y) {
  popup_point_ = TPoint(X, Y);
  // Fires before the choice, so a handler can still change the items and already finds the pop-up
  // point stored.
  FireEvent(OnPopup, this);
  TMenuItem* chosen = nullptr;
  choosing_ = true;
  // The menu takes the mouse: the press that opened it ends up released there.
  ControlSurface::EndCaptures();
  try {
    chosen = Service<PopupMenuService>::Get().Choose(this, X, Y);
  } catch (...) {
    choosing_ = false;
    throw;
  }
  choosing_ = false;
  // Runs after choosing_ is cleared, so the handler sees the choice as finished. Null means that
  // nothing was chosen.
  if (chosen) chosen->Click();
}

bool TPopupMenu::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "OnPopup")
    OnPopup = r.Handler<TNotifyEvent>(v);
  else if (name == "AutoPopup")
    AutoPopup = r.Boolean(v);
  else if (name == "Alignment")
    Alignment = r.Enum<TPopupAlignment>(
        v, {{"paLeft", paLeft}, {"paRight", paRight}, {"paCenter", paCenter}});
  else if (name == "OwnerDraw")
    r.Boolean(v);  // items are drawn by the toolkit
  else
    return TMenu::ReadProperty(name, v, r);
  return true;
}

// --- Pop-up services ------------------------------------------------------------------

namespace {
TMenuItem* ItemOfAction(TMenuItem* root, QAction* action) {
  for (int i = 0; i < root->GetCount(); ++i) {
    TMenuItem* item = root->GetItem(i);
    if (item->Action() == action) return item;
    if (TMenuItem* found = ItemOfAction(item, action)) return found;
  }
  return nullptr;
}

// Depth first, each item before its children, so the earliest match in menu order wins. Either the
// name or the caption will do: "Save" finds "&Save".
TMenuItem* ItemByAnswer(TMenuItem* root, const std::string& answer) {
  for (int i = 0; i < root->GetCount(); ++i) {
    TMenuItem* item = root->GetItem(i);
    if (SameText(item->Name, answer) ||
        (!item->IsLine() && SameText(StripHotkey(item->Caption), StripHotkey(answer))))
      return item;
    if (TMenuItem* found = ItemByAnswer(item, answer)) return found;
  }
  return nullptr;
}

// Whether the user could reach the item: it and every parent visible and
// enabled, and not a separator.
bool Reachable(const TMenuItem* item) {
  if (item->IsLine()) return false;
  // Stops short of the root, which has no parent and is no entry the user sees.
  for (const TMenuItem* p = item; p && p->GetParent(); p = p->GetParent())
    if (!p->GetVisible() || !p->GetEnabled()) return false;
  return true;
}
}  // namespace

template <>
PopupMenuService& Service<PopupMenuService>::Default() {
  static QtPopupMenus instance;
  return instance;
}

TMenuItem* QtPopupMenus::Choose(TPopupMenu* menu, int x, int y) {
  if (ProgramEnding()) return nullptr;
  auto* widget = static_cast<QMenu*>(menu->ItemContainer());
  // Blocks in Qt's own event loop until an entry is chosen or the menu is dismissed, which gives
  // null.
  QAction* chosen = widget->exec(QPoint(x, y));
  return chosen ? ItemOfAction(menu->Items, chosen) : nullptr;
}

// Shows nothing: it logs the call with the visible top-level captions and takes the next queued
// answer. An answer is used up even when it matches no item or one the user could not reach, and
// both then count as no choice, as does an empty queue.
TMenuItem* RecordingPopupMenus::Choose(TPopupMenu* menu, int x, int y) {
  Call call{menu->Name, x, y, {}};
  for (int i = 0; i < menu->Items->GetCount(); ++i) {
    TMenuItem* item = menu->Items->GetItem(i);
    if (item->GetVisible()) call.captions.push_back(item->Caption);
  }
  calls.push_back(call);
  if (answers.empty()) return nullptr;
  const std::string answer = answers.front();
  answers.pop_front();
  if (answer.empty()) return nullptr;
  TMenuItem* item = ItemByAnswer(menu->Items, answer);
  return item && Reachable(item) ? item : nullptr;
}
