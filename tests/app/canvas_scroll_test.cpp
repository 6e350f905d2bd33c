// Every block within reach: a block beyond the right or bottom edge of the
// design window, whether the design file puts it there or the user drags it
// past the edge, and one the design file puts beyond the left or top edge,
// is reached by scrolling the canvas, also after the program has saved the
// design at exit and read it again at the next start; and a drag and a wire
// made while the canvas is scrolled land where the pointer is, drawn
// exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "canvas_mouse.h"
#include "persist_fixture.h"
#include "platform/vcl/Menus.h"

namespace {

using namespace canvas_mouse;

constexpr int kScope1In1 = ToInt(TerminalId::Scope1_In1);
constexpr int kTestGenOut1 = ToInt(TerminalId::TestGen_Out1);
constexpr QRgb kNavy = 0x000080, kSkyBlue = 0xA6CAF0;

class CanvasScrollTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    DesignForm->SetBounds(40, 30, 640, 480);
    Settle();
  }
  // The scroll bars follow the blocks once the handler that moved them has
  // returned.
  static void Settle() { Application->ProcessMessages(); }

  // Exit, which saves the design to the start-up file, and the next start,
  // which reads it: start values everywhere, nothing shown, the canvas
  // window as new.
  static void ExitAndStart() {
    VareliumForm->Close();
    Start();
  }
  static void Start() {
    InitTerminalTable();
    std::memset(&Settings, 0, sizeof Settings);
    Layout = LayoutTables{};
    DesignForm->Visible = false;
    DesignForm->SetBounds(0, 0, 640, 480);
    DesignForm->HorzScrollBar->Position = 0;
    DesignForm->VertScrollBar->Position = 0;
    VareliumForm->StartTimerTimer(nullptr);
    Settle();
  }

  // Moves a block in the design the program last saved and writes it to the
  // start-up file, as one who edits the file would: its place, its pins' hit
  // boxes and the wire ends at its pins.
  static void MoveInStartupFile(BlockId id, QPoint by) {
    const BlockPartSet& set = DesignForm->PartsOf(id);
    Layout.LayoutLeft[set.Row->LayoutIndex] += by.x();
    Layout.LayoutTop[set.Row->LayoutIndex] += by.y();
    for (int i = 0; i < set.PinCount; ++i) {
      const PinSlot& pin = set.Row->Pins[static_cast<std::size_t>(i)];
      TerminalRecord& own = TerminalTable[ToInt(pin.Terminal)];
      TermRect& box = pin.IsInput ? own.InBounds : own.OutBounds;
      box = {box.Left + by.x(), box.Top + by.y(), box.Right + by.x(), box.Bottom + by.y()};
      for (TerminalRecord& r : TerminalTable) {
        for (TermPoint* end : {&r.WireStart, &r.WireEnd}) {
          if (r.Connected == 1 && QPoint(end->x, end->y) == Centre(set.Pins[i]))
            *end = {end->x + by.x(), end->y + by.y()};
        }
      }
    }
    WriteBytes(HostPath(kStartupPath), EncodeDesignImage());
  }

  // What the window shows at a canvas point (white where it shows none).
  static QRgb ShownPixel(QPoint canvas) {
    const QPoint at = InView(canvas);
    const QImage& image = DesignForm->Surface()->Image();
    return image.rect().contains(at) ? image.pixel(at) & 0xFFFFFF : 0xFFFFFF;
  }
  static bool WhollyInView(const TControl* c) {
    return QRect(QPoint(0, 0), DesignForm->Surface()->Image().size())
        .contains(QRect(InView(QPoint(c->Left, c->Top)), QSize(c->Width, c->Height)));
  }
  // Whether the window shows the wire of record n through canvas point p:
  // drawn once more, which erases it, it changes a pixel there or beside it.
  static bool ShowsWireAt(int n, QPoint p) {
    const QImage drawn = DesignForm->Surface()->Image().copy();
    DesignForm->DrawRecordWire(n);
    const QImage erased = DesignForm->Surface()->Image().copy();
    DesignForm->DrawRecordWire(n);
    const QPoint at = InView(p);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const QPoint q = at + QPoint(dx, dy);
        if (drawn.rect().contains(q) && drawn.pixel(q) != erased.pixel(q)) return true;
      }
    }
    return false;
  }
  // A point of a wire an eighth of the way from its end to its start.
  static QPoint NearWireEnd(const TerminalRecord& r) {
    const QPoint start(r.WireStart.x, r.WireStart.y), end(r.WireEnd.x, r.WireEnd.y);
    return end + (start - end) / 8;
  }

  // Turns the wheel, down or up (back) and with Shift sideways, until the
  // block is wholly in view; false if the canvas does not get there.
  static bool ScrollToBlock(BlockId id, bool sideways, bool back) {
    const TShape* body = DesignForm->BodyOf(id);
    for (int notch = 0; notch < 100 && !WhollyInView(body); ++notch)
      Wheel(QPoint(0, back ? 120 : -120), sideways ? Qt::ShiftModifier : Qt::NoModifier);
    return WhollyInView(body);
  }
  // The canvas as the window shows it once events are handled, and as a
  // repaint from the records would show it: equal when every wire and band
  // was drawn and erased exactly.
  static ::testing::AssertionResult ShowsWhatARepaintShows() {
    Settle();
    const QImage shown = DesignForm->Surface()->Image().copy();
    const QImage repainted = RepaintedCanvas();
    if (shown == repainted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the canvas differs from its repaint";
  }
};

struct EdgeCase {
  const char* name;
  QPoint far;    // where the block lies, beyond an edge of the canvas in view
  bool dragged;  // dragged past it, else placed there by the design file
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class BlockBeyondAnEdge : public CanvasScrollTest,
                          public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BlockBeyondAnEdge, IsReachedByScrollingAlsoAfterExitAndStart) {
  const EdgeCase& c = GetParam();
  TShape* body = DesignForm->BodyOf(BlockId::Scope1);
  TShape* header = DesignForm->PartsOf(BlockId::Scope1).Header;
  // The far place: beyond the 632 x 433 canvas of the 640 x 480 window.
  const QPoint far = c.far;
  const bool sideways = far.x() < 0 || far.x() > 600;
  const bool back = far.x() < 0 || far.y() < 0;  // beyond the left or top edge
  if (back) {
    // No drag takes a block beyond the left or top edge: an old design, or
    // one edited by hand, puts it there.
    const QPoint inside(far.x() < 0 ? 200 : far.x(), far.y() < 0 ? 200 : far.y());
    Put(BlockId::TestGen, 20, 20);
    Put(BlockId::Scope1, inside.x(), inside.y());
    Drag(Centre(Pin(BlockId::TestGen, "Out1")), Centre(Pin(BlockId::Scope1, "In1")));
    VareliumForm->Close();
    MoveInStartupFile(BlockId::Scope1, far - inside);
    Start();
    // The view is the usual one, the canvas's start at the window's corner.
    EXPECT_EQ(DesignForm->HorzScrollBar->Position, 0);
    EXPECT_EQ(DesignForm->VertScrollBar->Position, 0);
  } else if (c.dragged) {
    Put(BlockId::TestGen, 20, 20);
    Put(BlockId::Scope1, 300, 60);
    Drag(Centre(Pin(BlockId::TestGen, "Out1")), Centre(Pin(BlockId::Scope1, "In1")));
    // By the title bar, the pointer leaving the window: the block follows it.
    const QPoint grab = InView(QPoint(body->Left + 20, body->Top + 5));
    Drag(grab, grab + far - QPoint(300, 60));
  } else {
    // The design was made in a larger window; the file keeps the place.
    DesignForm->SetBounds(40, 30, 1400, 1000);
    Put(BlockId::TestGen, 20, 20);
    Put(BlockId::Scope1, far.x(), far.y());
    Drag(Centre(Pin(BlockId::TestGen, "Out1")), Centre(Pin(BlockId::Scope1, "In1")));
    DesignForm->SetBounds(40, 30, 640, 480);
  }
  Settle();
  ASSERT_EQ(QPoint(body->Left, body->Top), far);
  ASSERT_EQ(TerminalTable[kScope1In1].OutLink, kTestGenOut1);
  EXPECT_EQ(DesignForm->HorzScrollBar->IsScrollBarVisible(), sideways);
  EXPECT_EQ(DesignForm->VertScrollBar->IsScrollBarVisible(), !sideways);

  ExitAndStart();

  EXPECT_EQ(QPoint(body->Left, body->Top), far);
  ASSERT_TRUE(body->Visible);
  EXPECT_EQ(Layout.LayoutLeft[ToInt(BlockId::Scope1)], far.x());
  EXPECT_EQ(Layout.LayoutTop[ToInt(BlockId::Scope1)], far.y());
  EXPECT_EQ(TerminalTable[kScope1In1].OutLink, kTestGenOut1);
  EXPECT_FALSE(WhollyInView(body));
  EXPECT_EQ(ShownPixel(QPoint(header->Left + 3, header->Top + 3)), 0xFFFFFFu);
  EXPECT_EQ(DesignForm->HorzScrollBar->IsScrollBarVisible(), sideways);
  EXPECT_EQ(DesignForm->VertScrollBar->IsScrollBarVisible(), !sideways);

  ASSERT_TRUE(ScrollToBlock(BlockId::Scope1, sideways, back));
  // As the user sees it: the title bar and the body in view, the wire drawn.
  EXPECT_EQ(ShownPixel(QPoint(header->Left + 3, header->Top + 3)), kNavy);
  EXPECT_EQ(ShownPixel(QPoint(body->Left + 40, body->Top + 200)), kSkyBlue);
  EXPECT_TRUE(ShowsWireAt(kScope1In1, NearWireEnd(TerminalTable[kScope1In1])));
  EXPECT_TRUE(ShowsWhatARepaintShows());
  // Pressed and released by its title bar, with the pointer held still, it
  // stays where it is.
  const QPoint grab = InView(QPoint(header->Left + 20, header->Top + 5));
  Drag(grab, grab);
  EXPECT_EQ(QPoint(body->Left, body->Top), far);
  // Grabbed by its title bar, it follows the pointer, but no farther beyond
  // the canvas's left or top edge than it lay.
  Drag(grab, grab + QPoint(-30, -20));
  const QPoint moved(far.x() < 0 ? far.x() : far.x() - 30, far.y() < 0 ? far.y() : far.y() - 20);
  EXPECT_EQ(QPoint(body->Left, body->Top), moved);
  EXPECT_EQ(CanvasState.SelectedBlock, ToInt(BlockId::Scope1));
  EXPECT_TRUE(ShowsWhatARepaintShows());
  if (back) {
    // Towards the canvas it follows the pointer all the way.
    const QPoint from = InView(QPoint(header->Left + 20, header->Top + 5));
    Drag(from, from + QPoint(40, 30));
    EXPECT_EQ(QPoint(body->Left, body->Top), moved + QPoint(40, 30));
    EXPECT_TRUE(ShowsWireAt(kScope1In1, NearWireEnd(TerminalTable[kScope1In1])));
    EXPECT_TRUE(ShowsWhatARepaintShows());
  }
  // Its menu opens beside it, and Delete takes it off the canvas.
  RecordingPopupMenus menus;
  ServiceOverride<PopupMenuService> use(&menus);
  menus.answers.push_back("Delete");
  const QPoint centre = InView(Centre(body));
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, centre);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, centre);
  ASSERT_EQ(menus.calls.size(), 1u);
  EXPECT_EQ(menus.calls[0].x, DesignForm->Left + centre.x());
  EXPECT_EQ(menus.calls[0].y, DesignForm->Top + centre.y());
  EXPECT_FALSE(body->Visible);
  EXPECT_EQ(TerminalTable[kScope1In1].Connected, 0);
  EXPECT_TRUE(ShowsWhatARepaintShows());
}

INSTANTIATE_TEST_SUITE_P(Edges, BlockBeyondAnEdge,
                         ::testing::Values(EdgeCase{"PlacedRight", {900, 60}, false},
                                           EdgeCase{"PlacedBelow", {300, 640}, false},
                                           EdgeCase{"DraggedRight", {900, 60}, true},
                                           EdgeCase{"DraggedBelow", {300, 640}, true},
                                           EdgeCase{"PlacedLeft", {-150, 60}, false},
                                           EdgeCase{"PlacedAbove", {300, -170}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasScrollTest, ADragAndAWireWhileScrolledLandWhereThePointerIs) {
  // Two blocks far from the canvas's start, on one row so that their wire
  // runs level; made in a larger window, then the window made small.
  DesignForm->SetBounds(40, 30, 1700, 1000);
  Put(BlockId::TestGen, 1000, 500);
  Put(BlockId::Scope1, 1300, 500);
  DesignForm->SetBounds(40, 30, 640, 480);
  Settle();
  VareliumForm->CaptureLayout();
  const std::vector<std::uint8_t> unscrolled = EncodeDesignImage();
  // As far right as Scope 1 reaches (1388 less the 616 pixels in view).
  DesignForm->HorzScrollBar->Position = 1000;
  DesignForm->VertScrollBar->Position = 300;
  ASSERT_EQ(DesignForm->HorzScrollBar->Position, 772);
  ASSERT_EQ(DesignForm->VertScrollBar->Position, 300);
  // Scrolling moves no block: the design saved now is the same to the byte.
  VareliumForm->CaptureLayout();
  EXPECT_EQ(EncodeDesignImage(), unscrolled);

  TShape* out = Pin(BlockId::TestGen, "Out1");
  TShape* in = Pin(BlockId::Scope1, "In1");
  // The band follows the pointer and goes on the drop; the wire is made
  // between the two pins and drawn where the window shows them.
  Drag(InView(Centre(out)), InView(Centre(in)));
  const TerminalRecord& wire = TerminalTable[kScope1In1];
  ASSERT_EQ(wire.Connected, 1);
  EXPECT_EQ(wire.OutLink, kTestGenOut1);
  EXPECT_EQ(QPoint(wire.WireStart.x, wire.WireStart.y), Centre(out));
  EXPECT_EQ(QPoint(wire.WireEnd.x, wire.WireEnd.y), Centre(in));
  const int y = Centre(in).y();
  ASSERT_EQ(Centre(out).y(), y);
  for (int x = Centre(out).x() + 10; x < Centre(in).x() - 10; ++x)
    ASSERT_EQ(ShownPixel(QPoint(x, y)), kNavy) << "wire at " << x;
  EXPECT_TRUE(ShowsWhatARepaintShows());

  // Scope 1 dragged by its title bar: it moves by what the pointer moved,
  // and its wire follows its pin.
  TShape* body = DesignForm->BodyOf(BlockId::Scope1);
  const QPoint grab = InView(QPoint(body->Left + 20, body->Top + 5));
  Drag(grab, grab + QPoint(37, 23));
  EXPECT_EQ(QPoint(body->Left, body->Top), QPoint(1337, 523));
  EXPECT_EQ(QPoint(wire.WireEnd.x, wire.WireEnd.y), Centre(in));
  EXPECT_TRUE(ShowsWhatARepaintShows());
  // Deleted again, the wire leaves nothing behind where it was drawn.
  Click(InView(QPoint((Centre(out).x() + Centre(in).x()) / 2,
                      Centre(out).y() + (Centre(in).y() - Centre(out).y()) / 2)));
  ASSERT_EQ(wire.WireSelected, 1);
  DesignForm->Delete1Click(nullptr);
  EXPECT_EQ(wire.Connected, 0);
  EXPECT_TRUE(ShowsWhatARepaintShows());
  EXPECT_EQ(DesignForm->HorzScrollBar->Position, 772) << "the view stays";
}

}  // namespace
