// Whatever the user does on the canvas, it shows exactly what the records
// hold: long seeded sequences of inserts, drags, wirings from either end,
// clicks, pop-up commands and deletes, each followed by a comparison with a
// fresh repaint of the records.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/blocks/blocks_support.h"

namespace {

class PixelSequenceTest : public BlocksTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::vector<BlockId> Present() const {
    std::vector<BlockId> present;
    for (const BlockType& row : BlockTypeTable())
      if (Body(row.Id)->Visible) present.push_back(row.Id);
    return present;
  }
  std::vector<TShape*> PresentPins(bool inputs) const {
    std::vector<TShape*> pins;
    for (BlockId id : Present()) {
      const BlockPartSet& set = Parts(id);
      for (int i = 0; i < set.PinCount; ++i)
        if (set.Row->Pins[static_cast<std::size_t>(i)].IsInput == inputs)
          pins.push_back(set.Pins[i]);
    }
    return pins;
  }
  template <class T>
  T Pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  QPoint AnyPoint() {
    return QPoint(Between(0, form->ClientWidth - 1), Between(0, form->ClientHeight - 1));
  }

  void Step() {
    const std::vector<BlockId> present = Present();
    switch (Between(0, 9)) {
      case 0:
      case 1: {  // insert a block somewhere
        const BlockType& row =
            BlockTypeTable()[static_cast<std::size_t>(Between(0, kBlockCount - 1))];
        if (Body(row.Id)->Visible || (row.Family == BlockFamily::Source && Settings.SourcePresent))
          return;
        Put(row.Id, Between(0, 520), Between(0, 300));
        return;
      }
      case 2: {  // drag a block by one of its grips, maybe past the edges
        if (present.empty()) return;
        TShape* body = Body(Pick(present));
        const QPoint grab(body->Left + 3, body->Top + 3);
        Drag(grab, grab + QPoint(Between(-150, 150), Between(-150, 150)));
        return;
      }
      case 3:
      case 4: {  // wire from an output
        const auto outs = PresentPins(false), ins = PresentPins(true);
        if (outs.empty() || ins.empty()) return;
        Wire(Pick(outs), Pick(ins));
        return;
      }
      case 5: {  // wire from an input, sometimes dropped anywhere
        const auto outs = PresentPins(false), ins = PresentPins(true);
        if (ins.empty()) return;
        TShape* in = Pick(ins);
        if (!outs.empty() && Between(0, 2) > 0) {
          Wire(in, Pick(outs));
        } else {
          Drag(CentreOf(in), AnyPoint());
        }
        return;
      }
      case 6: {  // click on the canvas: selects the wire under it, if any
        const QPoint at = AnyPoint();
        Press(at);
        Release(at);
        return;
      }
      case 7: {  // click near a wire to select it
        std::vector<int> wires;
        for (int n = 1; n < kTerminalCount; ++n)
          if (TerminalTable[n].Connected == 1) wires.push_back(n);
        if (wires.empty()) return;
        const TerminalRecord& r = TerminalTable[Pick(wires)];
        const QPoint at((r.WireStart.x + r.WireEnd.x) / 2, (r.WireStart.y + r.WireEnd.y) / 2);
        Press(at);
        Release(at);
        return;
      }
      case 8: {  // the pop-up of the canvas or of a block: Delete or nothing
        popups.answers.push_back(Between(0, 2) > 0 ? "Delete" : "");
        const QPoint at = (present.empty() || Between(0, 1) == 0)
                              ? AnyPoint()
                              : QPoint(Body(Pick(present))->Left + 2, Body(Pick(present))->Top + 2);
        Press(at, Qt::RightButton);
        Release(at, Qt::RightButton);
        popups.answers.clear();
        return;
      }
      case 9: {  // a move with no button, or a press and release on a pin
        const auto pins = PresentPins(Between(0, 1) == 0);
        if (pins.empty()) return;
        const QPoint at = CentreOf(Pick(pins));
        MoveTo(at, Qt::NoButton);
        Press(at);
        Release(at);
        return;
      }
    }
  }

  std::mt19937 random;
};

TEST_P(PixelSequenceTest, TheCanvasAlwaysShowsWhatTheRecordsHold) {
  random.seed(GetParam());
  for (int step = 0; step < 150; ++step) {
    Step();
    ASSERT_TRUE(CanvasMatchesRecords()) << "after step " << step;
    ASSERT_EQ(CanvasState.MouseDragging, 0) << step;
    ASSERT_EQ(CanvasState.BlockMoving, 0) << step;
    ASSERT_FALSE(form->BandShown()) << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PixelSequenceTest, ::testing::Values(1u, 7u, 2024u));

}  // namespace
