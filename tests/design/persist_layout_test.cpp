// The layout passes: capturing the canvas and the windows into the layout
// tables, restoring them, entries never captured, and the source flag that
// follows a restore.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/WindowLayout.h"
#include "model/BlockTypeTable.h"
#include "tests/design/canvas_support.h"

namespace {

// The canvas plus one plain window per layout entry, found by its index.
class LayoutTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    Layout = LayoutTables{};
    for (const LayoutWindowEntry& entry : kLayoutWindows) {
      auto window = std::make_unique<TForm>(nullptr);
      window->SetBounds(10, 10, 200, 150);
      const int index = entry.Index;
      window->OnShow = [this, index](TObject*) { shown.push_back(index); };
      windows[index] = std::move(window);
    }
    lookup = [this](const LayoutWindowEntry& entry) { return windows.at(entry.Index).get(); };
  }
  void TearDown() override {
    windows.clear();
    CanvasTest::TearDown();
  }
  TForm& Window(int index) { return *windows.at(index); }
  // Places a block's body and shows the block, as an Insert does.
  void PlaceBlock(BlockId id, int left, int top) {
    TShape* body = form->BodyOf(id);
    body->Left = left;
    body->Top = top;
    form->ShowBlock(id);
  }

  std::map<int, std::unique_ptr<TForm>> windows;
  std::vector<int> shown;
  LayoutWindowLookup lookup;
};

TEST_F(LayoutTest, BlocksComeBackAtTheirPlacesWithTheirParts) {
  PlaceBlock(BlockId::BP1, 300, 200);
  PlaceBlock(BlockId::EMG, 40, 60);  // kept at entry 128
  CaptureLayoutTables(*form, lookup);
  EXPECT_EQ(Layout.LayoutVisible[17], 1);
  EXPECT_EQ(Layout.LayoutLeft[17], 300);
  EXPECT_EQ(Layout.LayoutTop[17], 200);
  EXPECT_EQ(Layout.LayoutVisible[128], 1);
  EXPECT_EQ(Layout.LayoutLeft[128], 40);
  EXPECT_EQ(Layout.LayoutVisible[13], 0);  // LP1 never placed
  const BlockPartSet& bp1 = form->PartsOf(BlockId::BP1);
  const int headerLeft = bp1.Header->Left;

  HideAllBlockParts(*form);
  EXPECT_FALSE(bp1.Body->Visible);
  EXPECT_FALSE(bp1.Header->Visible);
  PlaceBlock(BlockId::BP1, 10, 10);
  HideAllBlockParts(*form);
  RestoreLayoutTables(*form, lookup);

  EXPECT_TRUE(bp1.Body->Visible);
  EXPECT_EQ(bp1.Body->Left, 300);
  EXPECT_EQ(bp1.Body->Top, 200);
  EXPECT_TRUE(bp1.Header->Visible);
  EXPECT_EQ(bp1.Header->Left, headerLeft);  // parts laid out around the body
  for (int pin = 0; pin < bp1.PinCount; ++pin) EXPECT_TRUE(bp1.Pins[pin]->Visible);
  EXPECT_TRUE(form->BodyOf(BlockId::EMG)->Visible);
  EXPECT_FALSE(form->BodyOf(BlockId::LP1)->Visible);
  EXPECT_FALSE(form->PartsOf(BlockId::LP1).Header->Visible);
}

TEST_F(LayoutTest, WindowsComeBackOpenOrClosedAtTheirPlaceAndKeptSize) {
  const struct {
    int window;
    bool visible;
    int left, top, width, height;
    bool sizeRestored;
  } cases[] = {
      {LayoutIndex::BarsForm1, true, 50, 60, 250, 400, true},
      {LayoutIndex::SpectrumForm2, false, 70, 80, 500, 300, true},
      {LayoutIndex::VareliumForm, true, 5, 6, 560, 300, true},
      {LayoutIndex::AvgForm, true, 90, 100, 230, 110, false},  // place only
      {LayoutIndex::VoiceCursorForm, true, 110, 120, 210, 240, false},
  };
  for (const auto& c : cases) {
    TForm& w = Window(c.window);
    w.SetBounds(c.left, c.top, c.width, c.height);
    w.Visible = c.visible;
  }
  CaptureLayoutTables(*form, lookup);
  EXPECT_EQ(Layout.LayoutHeight[LayoutIndex::AvgForm], 110);  // captured all the same
  EXPECT_EQ(Layout.LayoutHeight[LayoutIndex::VoiceCursorForm], 0);
  EXPECT_EQ(Layout.LayoutWidth[LayoutIndex::VoiceCursorForm], 0);

  // Everything changes, then the restore puts it back.
  for (const auto& c : cases) {
    TForm& w = Window(c.window);
    w.Visible = !c.visible;
    w.SetBounds(300, 310, 120, 130);
  }
  RestoreLayoutTables(*form, lookup);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const TForm& w = Window(c.window);
    EXPECT_EQ(bool(w.Visible), c.visible);
    EXPECT_EQ(w.Left, c.left);
    EXPECT_EQ(w.Top, c.top);
    EXPECT_EQ(w.Width, c.sizeRestored ? c.width : 120);
    EXPECT_EQ(w.Height, c.sizeRestored ? c.height : 130);
  }
}

TEST_F(LayoutTest, WindowsOpenInTheRestoreOrder) {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    Layout.LayoutVisible[entry.Index] = 1;
    Layout.LayoutLeft[entry.Index] = 20;
    Layout.LayoutTop[entry.Index] = 30;
  }
  RestoreLayoutTables(*form, lookup);
  // The design window stands twice in the order but opens once.
  const std::vector<int> expected(kLayoutRestoreOrder.begin(), kLayoutRestoreOrder.end() - 1);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(expected.front(), LayoutIndex::BallForm);
  EXPECT_EQ(expected[9], LayoutIndex::EMGSourceForm);
}

TEST_F(LayoutTest, WindowEntriesNeverCapturedAreNotApplied) {
  // All tables zero, as in a design file written on a first start.
  TForm& main = Window(LayoutIndex::VareliumForm);
  main.Visible = true;
  Window(LayoutIndex::BarsForm1).Visible = true;
  PlaceBlock(BlockId::LP1, 100, 120);
  HideAllBlockParts(*form);
  RestoreLayoutTables(*form, lookup);
  for (const auto& [index, window] : windows) {
    SCOPED_TRACE(index);
    EXPECT_EQ(bool(window->Visible),
              index == LayoutIndex::VareliumForm || index == LayoutIndex::BarsForm1);
    EXPECT_EQ(window->Left, 10);
    EXPECT_EQ(window->Width, 200);
    EXPECT_EQ(window->Height, 150);
  }
  // A block entry is applied as it stands: the body hidden at 0, 0, with no
  // place of the design before left on it.
  EXPECT_FALSE(form->BodyOf(BlockId::LP1)->Visible);
  EXPECT_EQ(form->BodyOf(BlockId::LP1)->Left, 0);
  EXPECT_EQ(form->BodyOf(BlockId::LP1)->Top, 0);
}

TEST_F(LayoutTest, TheMainWindowStaysOpenAndNoEmptyOrHugeGeometryIsApplied) {
  TForm& main = Window(LayoutIndex::VareliumForm);
  main.Visible = true;
  const int i = LayoutIndex::VareliumForm;
  Layout.LayoutVisible[i] = 0;
  Layout.LayoutLeft[i] = 40;
  Layout.LayoutTop[i] = 50;
  Layout.LayoutHeight[i] = 0;
  Layout.LayoutWidth[i] = -300;
  const int b = LayoutIndex::BarsForm2;
  Layout.LayoutVisible[b] = 1;
  Layout.LayoutHeight[b] = 260;
  Layout.LayoutWidth[b] = 0;
  // Values only a damaged file holds.
  const int g = LayoutIndex::GraphForm;
  Layout.LayoutVisible[g] = 1;
  Layout.LayoutTop[g] = INT_MAX;
  Layout.LayoutLeft[g] = INT_MIN;
  Layout.LayoutHeight[g] = INT_MAX;
  Layout.LayoutVisible[ToInt(BlockId::LP1)] = 1;
  Layout.LayoutTop[ToInt(BlockId::LP1)] = INT_MIN;
  Layout.LayoutLeft[ToInt(BlockId::LP1)] = INT_MAX;
  RestoreLayoutTables(*form, lookup);
  EXPECT_TRUE(main.Visible);
  EXPECT_EQ(main.Left, 40);
  EXPECT_EQ(main.Top, 50);
  EXPECT_EQ(main.Width, 200);
  EXPECT_EQ(main.Height, 150);
  EXPECT_TRUE(Window(LayoutIndex::BarsForm2).Visible);
  EXPECT_EQ(Window(LayoutIndex::BarsForm2).Height, 260);
  EXPECT_EQ(Window(LayoutIndex::BarsForm2).Width, 200);
  // A window far off every screen and taller than any comes back reachable
  // by its title bar and no taller than a screen or its own design.
  const TForm& graph = Window(LayoutIndex::GraphForm);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(screen.intersects(QRect(graph.Left, graph.Top, graph.Width, 19)))
      << graph.Left << ", " << graph.Top;
  EXPECT_LE(graph.Height, std::max(screen.height(), 500));
  EXPECT_EQ(form->BodyOf(BlockId::LP1)->Top, -32767);
  EXPECT_EQ(form->BodyOf(BlockId::LP1)->Left, 32767);
  EXPECT_TRUE(form->PartsOf(BlockId::LP1).Header->Visible);
}

TEST_F(LayoutTest, SourcePresentFollowsTheSourceOnTheCanvas) {
  const struct {
    BlockId placed;
    std::uint8_t before;
    std::uint8_t after;
  } cases[] = {
      {BlockId::DualChanAM, 0, 1},
      {BlockId::EMG, 0, 1},
      {BlockId::LP2, 1, 0},  // no source: a source may be inserted again
      {BlockId::None, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placed));
    Layout = LayoutTables{};
    HideAllBlockParts(*form);
    if (c.placed != BlockId::None) {
      PlaceBlock(c.placed, 60, 70);
      CaptureLayoutTables(*form, lookup);
      HideAllBlockParts(*form);
    }
    Settings.SourcePresent = c.before;
    RestoreLayoutTables(*form, lookup);
    EXPECT_EQ(Settings.SourcePresent, c.after);
  }
}

// Odd but sound layouts that the restore does not apply as they are (a place
// off every screen, a size beyond it, a hidden main window, a block at the
// far end of the canvas): a capture right after the restore gives the tables
// back as they were, and a capture after the user moved one window changes
// only that window's place. An entry never captured (a window's, and the
// blocks never placed) takes what the screen shows.
TEST_F(LayoutTest, ACaptureRightAfterARestoreKeepsWhatTheUserDidNotChange) {
  Window(LayoutIndex::VareliumForm).Visible = true;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    const int i = entry.Index;
    Layout.LayoutVisible[i] = 1;
    Layout.LayoutTop[i] = 30 + i;
    Layout.LayoutLeft[i] = 40 + i;
    Layout.LayoutHeight[i] = 300;
    Layout.LayoutWidth[i] = 254;
  }
  const int main = LayoutIndex::VareliumForm;
  Layout.LayoutVisible[main] = 0;
  Layout.LayoutTop[main] = -22;  // the frame above the screen, the client area at its top
  Layout.LayoutLeft[LayoutIndex::SourceForm] = screen.right() + 2000;  // a screen now gone
  Layout.LayoutWidth[LayoutIndex::GraphForm] = screen.width() + 3000;
  Layout.LayoutHeight[LayoutIndex::GraphForm] = screen.height() + 3000;
  Layout.LayoutTop[LayoutIndex::EMGSourceForm] = screen.bottom() + 500;
  const int never = LayoutIndex::BarsForm3;
  Layout.LayoutVisible[never] = Layout.LayoutTop[never] = Layout.LayoutLeft[never] = 0;
  Layout.LayoutHeight[never] = Layout.LayoutWidth[never] = 0;
  const int lp1 = ToInt(BlockId::LP1), bp2 = ToInt(BlockId::BP2);
  Layout.LayoutVisible[lp1] = 1;
  Layout.LayoutTop[lp1] = -32768;
  Layout.LayoutLeft[lp1] = 32767;
  Layout.LayoutVisible[bp2] = 0;
  Layout.LayoutTop[bp2] = 77;
  Layout.LayoutLeft[bp2] = 88;
  const LayoutTables stored = Layout;
  auto same = [](const LayoutTables& a, const LayoutTables& b) {
    return std::memcmp(&a, &b, sizeof(LayoutTables)) == 0;
  };

  RestoreLayoutTables(*form, lookup);
  ASSERT_NE(Window(LayoutIndex::SourceForm).Left, Layout.LayoutLeft[LayoutIndex::SourceForm]);
  ASSERT_TRUE(Window(main).Visible);
  CaptureLayoutTables(*form, lookup);
  LayoutTables kept = stored;
  const TForm& unseen = Window(never);
  ASSERT_FALSE(unseen.Visible);
  ASSERT_GT(unseen.Width, 0);
  kept.LayoutTop[never] = unseen.Top;
  kept.LayoutLeft[never] = unseen.Left;
  kept.LayoutHeight[never] = unseen.Height;
  kept.LayoutWidth[never] = unseen.Width;
  for (const BlockType& row : BlockTypeTable()) {
    const int i = row.LayoutIndex;
    if (i == lp1 || i == bp2) continue;
    kept.LayoutVisible[i] = form->BodyOf(row.Id)->Visible ? 1 : 0;
    kept.LayoutTop[i] = form->BodyOf(row.Id)->Top;
    kept.LayoutLeft[i] = form->BodyOf(row.Id)->Left;
  }
  EXPECT_TRUE(same(Layout, kept));

  Window(LayoutIndex::BPForm)
      .SetBounds(500, 400, Window(LayoutIndex::BPForm).Width, Window(LayoutIndex::BPForm).Height);
  CaptureLayoutTables(*form, lookup);
  LayoutTables moved = kept;
  moved.LayoutLeft[LayoutIndex::BPForm] = 500;
  moved.LayoutTop[LayoutIndex::BPForm] = 400;
  EXPECT_TRUE(same(Layout, moved));
}

}  // namespace
