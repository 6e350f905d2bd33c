#include "design/WindowLayout.h"

#include <algorithm>
#include <cstdint>

#include "design/DesignForm.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScreenLimits.h"

namespace {

// Places and sizes beyond any screen or canvas come only from a damaged
// file; the controls' geometry arithmetic must not overflow on them.
constexpr std::int32_t kCoordinateLimit = 32767;

int Place(std::int32_t value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

// A design file written before anything was captured holds zeros; applied,
// they would hide every window and shrink it to nothing.
bool NeverCaptured(const LayoutTables& tables, int index) {
  return tables.LayoutVisible[index] == 0 && tables.LayoutTop[index] == 0 &&
         tables.LayoutLeft[index] == 0 && tables.LayoutHeight[index] == 0 &&
         tables.LayoutWidth[index] == 0;
}

// Every block entry is applied, also one never captured: its body is hidden
// at 0, 0 as the tables say, and no place of the design before stays on it.
void RestoreBlocks(TDesignForm& canvas) {
  for (const BlockType& row : BlockTypeTable()) {
    const int index = row.LayoutIndex;
    TShape* body = canvas.BodyOf(row.Id);
    body->Visible = Layout.LayoutVisible[index] != 0;
    body->Top = Place(Layout.LayoutTop[index]);
    body->Left = Place(Layout.LayoutLeft[index]);
    if (body->Visible) canvas.ShowBlock(row.Id);
  }
}

void RestoreWindow(const LayoutWindowEntry& entry, TForm& window) {
  const int index = entry.Index;
  const bool visible = Layout.LayoutVisible[index] != 0;
  // The main window is the program: hiding it would leave nothing to use.
  if (visible || index != LayoutIndex::VareliumForm) window.Visible = visible;
  int width = window.Width, height = window.Height;
  if (entry.Kept == LayoutKept::AllFive) {
    // Sizes beyond the largest screen come only from a damaged file; kept,
    // every shown window would hold images of hundreds of megabytes.
    // A window designed larger than a small screen may keep its own size.
    if (Layout.LayoutHeight[index] > 0)
      height = std::min<std::int32_t>(Layout.LayoutHeight[index],
                                      std::max(LargestScreenHeight(), height));
    if (Layout.LayoutWidth[index] > 0)
      width =
          std::min<std::int32_t>(Layout.LayoutWidth[index], std::max(LargestScreenWidth(), width));
  }
  // Wherever the file puts it, the window stays reachable by its title bar.
  const TPoint place =
      KeepTitleBarOnScreen(TPoint(Place(Layout.LayoutLeft[index]), Place(Layout.LayoutTop[index])),
                           width, FrameOf(window.GetBorderStyle()).caption);
  window.Top = place.y;
  window.Left = place.x;
  if (entry.Kept != LayoutKept::AllFive) return;
  window.Height = height;
  window.Width = width;
}

// Reads every block body's visibility, top and left, and every window's
// visibility, top and left (and height and width where kept) into tables.
void ReadScreen(const TDesignForm& canvas, const LayoutWindowLookup& windowOf, LayoutTables& into) {
  for (const BlockType& row : BlockTypeTable()) {
    const int index = row.LayoutIndex;
    const TShape* body = canvas.BodyOf(row.Id);
    into.LayoutVisible[index] = body->Visible ? 1 : 0;
    into.LayoutTop[index] = body->Top;
    into.LayoutLeft[index] = body->Left;
  }
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    const TForm* window = windowOf(entry);
    if (window == nullptr) continue;
    const int index = entry.Index;
    into.LayoutVisible[index] = window->Visible ? 1 : 0;
    into.LayoutTop[index] = window->Top;
    into.LayoutLeft[index] = window->Left;
    if (entry.Kept == LayoutKept::VisibleTopLeft) continue;
    into.LayoutHeight[index] = window->Height;
    into.LayoutWidth[index] = window->Width;
  }
}

// Each value of now that still reads as the last restore left it takes the
// value the tables held for it then. An entry the tables never captured held
// no value of its window's: the restore skipped it, and it is captured as
// the screen shows it.
void KeepUnchangedValues(LayoutTables& now) {
  const LayoutTables& shown = LayoutAsRestored.Shown;
  const LayoutTables& stored = LayoutAsRestored.Stored;
  auto keep = [](auto& value, const auto& restored, const auto& before) {
    if (value == restored) value = before;
  };
  for (int i = 0; i < kLayoutEntryCount; ++i) {
    if (NeverCaptured(stored, i)) continue;
    keep(now.LayoutVisible[i], shown.LayoutVisible[i], stored.LayoutVisible[i]);
    keep(now.LayoutTop[i], shown.LayoutTop[i], stored.LayoutTop[i]);
    keep(now.LayoutLeft[i], shown.LayoutLeft[i], stored.LayoutLeft[i]);
    keep(now.LayoutHeight[i], shown.LayoutHeight[i], stored.LayoutHeight[i]);
    keep(now.LayoutWidth[i], shown.LayoutWidth[i], stored.LayoutWidth[i]);
  }
}

}  // namespace

RestoredLayout LayoutAsRestored;
template const bool EnteredInStateReset<LayoutAsRestored>;

void CaptureLayoutTables(const TDesignForm& canvas, const LayoutWindowLookup& windowOf) {
  LayoutTables now = Layout;
  ReadScreen(canvas, windowOf, now);
  if (LayoutAsRestored.Made) KeepUnchangedValues(now);
  Layout = now;
}

void RestoreLayoutTables(TDesignForm& canvas, const LayoutWindowLookup& windowOf) {
  RestoreBlocks(canvas);
  for (const int index : kLayoutRestoreOrder) {
    const LayoutWindowEntry* entry = LayoutWindowAt(index);
    if (entry == nullptr || NeverCaptured(Layout, index)) continue;
    if (TForm* window = windowOf(*entry)) RestoreWindow(*entry, *window);
  }
  // A design without its source on the canvas must let a source be inserted,
  // and one with it must refuse a second.
  Settings.SourcePresent = SourceBlockOnCanvas(canvas) ? 1 : 0;
  LayoutAsRestored.Stored = Layout;
  LayoutAsRestored.Shown = Layout;
  ReadScreen(canvas, windowOf, LayoutAsRestored.Shown);
  LayoutAsRestored.Made = true;
}

void HideAllBlockParts(TDesignForm& canvas) {
  for (const BlockType& row : BlockTypeTable()) canvas.HideBlock(row.Id);
}

bool SourceBlockOnCanvas(const TDesignForm& canvas) {
  for (const BlockType& row : BlockTypeTable()) {
    if (row.Family == BlockFamily::Source && canvas.BodyOf(row.Id)->Visible) return true;
  }
  return false;
}
