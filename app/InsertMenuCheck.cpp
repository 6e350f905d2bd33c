// The Insert menu of the main window's resource, read while the program
// compiles. The resource is loaded only when the program runs, so a block
// of the block list whose item is missing there would build, start and
// never be placed; here the build stops instead, naming the first such
// block's number. Every block's item must stand under "Insert", in its
// submenu and group, with its caption, shown or hidden as the list says,
// and bound to its handler (the item's name followed by Click).
#include <array>
#include <string_view>

#include "VareliumFormText.h"  // generated from resources/TVareliumForm.dfm
#include "app/InsertCommands.h"

namespace {

struct ResourceMenuItem {
  std::string_view Name;
  std::string_view Caption;  // as the resource writes it, quoted
  std::string_view OnClick;
  bool Visible = true;
  int Parent = -1;  // the menu item it stands in, -1 for none
};

struct ResourceMenu {
  std::array<ResourceMenuItem, 400> Items{};
  int Count = 0;
  bool Whole = true;  // false when the resource nests or holds more than the table reads
};

// The place of the first c in text, or its size. (string_view::find is not
// a constant expression in the sanitizer build.)
constexpr std::size_t FirstOf(std::string_view text, char c) {
  std::size_t at = 0;
  while (at < text.size() && text[at] != c) ++at;
  return at;
}

constexpr std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// Every menu item of a form resource with its parent, caption, visibility
// and click handler. An object, an inherited or inline object and a
// collection's item each open a level that its "end" closes.
constexpr ResourceMenu ReadMenuItems(std::string_view form) {
  ResourceMenu menu;
  std::array<int, 64> open{};  // per open level: its menu item, or -1
  std::size_t depth = 0;
  while (!form.empty()) {
    const std::size_t lineEnd = FirstOf(form, '\n');
    const std::string_view line = Trimmed(form.substr(0, lineEnd));
    form.remove_prefix(lineEnd < form.size() ? lineEnd + 1 : lineEnd);
    const int current = depth > 0 ? open[depth - 1] : -1;
    if (line.starts_with("object ") || line.starts_with("inherited ") ||
        line.starts_with("inline ") || line == "item") {
      int index = -1;
      if (line.ends_with(": TMenuItem")) {
        if (menu.Count == static_cast<int>(menu.Items.size())) {
          menu.Whole = false;
          return menu;
        }
        const std::size_t nameStart = FirstOf(line, ' ') + 1;
        index = menu.Count++;
        menu.Items[index].Name = line.substr(nameStart, FirstOf(line, ':') - nameStart);
        menu.Items[index].Parent = current;
      }
      if (depth == open.size()) {
        menu.Whole = false;
        return menu;
      }
      open[depth++] = index;
    } else if (line == "end") {
      if (depth > 0) --depth;
    } else if (current >= 0) {
      ResourceMenuItem& item = menu.Items[current];
      if (line.starts_with("Caption = ")) item.Caption = line.substr(10);
      if (line.starts_with("OnClick = ")) item.OnClick = line.substr(10);
      if (line == "Visible = False") item.Visible = false;
    }
  }
  return menu;
}

// Whether a quoted resource string ('Dual Chan AM', a quote written twice)
// reads as text.
constexpr bool QuotedReads(std::string_view quoted, std::string_view text) {
  if (quoted.size() < 2 || quoted.front() != '\'' || quoted.back() != '\'') return false;
  quoted = quoted.substr(1, quoted.size() - 2);
  while (!quoted.empty()) {
    if (text.empty() || quoted.front() != text.front()) return false;
    const std::size_t step = quoted.starts_with("''") ? 2 : 1;
    quoted.remove_prefix(step);
    text.remove_prefix(1);
  }
  return text.empty();
}

inline constexpr ResourceMenu kResourceMenu = ReadMenuItems(kVareliumFormText);

constexpr const ResourceMenuItem* Parent(const ResourceMenuItem& item) {
  return item.Parent < 0 ? nullptr : &kResourceMenu.Items[item.Parent];
}

struct ListedInsertItem {
  std::string_view Item;
  std::string_view Submenu;
  std::string_view Group;
  std::string_view Caption;
  bool Shown;
  std::string_view Handler;
};

constexpr bool Shown = true;
constexpr bool Hidden = false;

#define VARELIUM_LISTED_INSERT_ITEM(block, item, submenu, group, caption, shown) \
  {#item, submenu, group, caption, shown, #item "Click"},
inline constexpr ListedInsertItem kListedInsertItems[] = {
    VARELIUM_INSERT_COMMANDS(VARELIUM_LISTED_INSERT_ITEM)};
#undef VARELIUM_LISTED_INSERT_ITEM

constexpr bool StandsAsListed(const ListedInsertItem& want) {
  for (int i = 0; i < kResourceMenu.Count; ++i) {
    const ResourceMenuItem& item = kResourceMenu.Items[i];
    if (item.Name != want.Item) continue;
    if (!QuotedReads(item.Caption, want.Caption) || item.Visible != want.Shown ||
        item.OnClick != want.Handler)
      return false;
    const ResourceMenuItem* parent = Parent(item);
    if (!want.Group.empty()) {
      if (parent == nullptr || !QuotedReads(parent->Caption, want.Group)) return false;
      parent = Parent(*parent);
    }
    if (parent == nullptr || !QuotedReads(parent->Caption, want.Submenu)) return false;
    parent = Parent(*parent);
    return parent != nullptr && QuotedReads(parent->Caption, "Insert");
  }
  return false;
}

// The BlockId of the first block whose item is not as listed, 0 when every
// block's is.
constexpr int FirstBlockWithoutItsInsertItem() {
  int id = 1;
  for (const ListedInsertItem& want : kListedInsertItems) {
    if (!StandsAsListed(want)) return id;
    ++id;
  }
  return 0;
}

static_assert(kResourceMenu.Whole, "the main window's resource has more menu items than read");
constexpr int kFirstBlockWithoutItsInsertItem = FirstBlockWithoutItsInsertItem();
static_assert(kFirstBlockWithoutItsInsertItem == 0,
              "every block of model/BlockNames.h has its Insert item in "
              "resources/TVareliumForm.dfm, under its submenu and group, with its caption, "
              "visibility and handler (the number is the first BlockId without one)");

}  // namespace
