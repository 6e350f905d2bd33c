// Scroll bars, track bars and up-downs: positions and their events.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <vector>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Moves scroll bars, track bars and up-downs from code and through their Qt widgets, and compares
// the position kept with the events reported. The two bars clamp a position to their range and run
// OnChange when it really moves, whoever moved it. The up-down differs: a position set by code is
// kept even outside the range and runs nothing, while the user's arrows step within Min and Max
// and run OnClick.
TEST(ScrollBar, ChangeRunsOnlyWhenThePositionMoves) {
  TForm form(nullptr);
  auto* bar = new TScrollBar(&form);
  bar->Parent = &form;
  bar->Min = 10;
  bar->Max = 20480;
  std::vector<int> seen;
  // Attached after Min and Max are set, so a move caused by setting the range is not recorded.
  bar->OnChange = [&](TObject*) { seen.push_back(bar->Position); };
  bar->Position = 320;
  bar->Position = 320;
  bar->Position = 99999;  // clamped to Max
  bar->Position = 20480;
  bar->Position = 0;  // clamped to Min
  bar->Min = 10;
  // Only three of the assignments move the bar: to 320, from 99999 down to 20480, and from 0 up to
  // 10. Setting Min to the value it already has is silent.
  EXPECT_EQ(seen, (std::vector<int>{320, 20480, 10}));
  // The user's move reports once; the widget shows what the control holds.
  auto* widget = static_cast<QScrollBar*>(bar->GetHandle());
  widget->setValue(500);
  EXPECT_EQ(bar->Position(), 500);
  EXPECT_EQ(seen.back(), 500);
  bar->Max = 400;
  EXPECT_EQ(bar->Position(), 400) << "a smaller range pulls the position in, and reports it";
  EXPECT_EQ(seen.back(), 400);
  EXPECT_EQ(widget->value(), 400);
}

TEST(ScrollBar, HandlerMayMoveItsOwnBar) {
  // A corner that must stay below another one: the handler moves the bar
  // back, which re-enters the handler once with the corrected position.
  TForm form(nullptr);
  auto* hi = new TScrollBar(&form);
  hi->Parent = &form;
  hi->SetParams(10, 10, 20480);
  const int limit = 320;
  std::vector<int> stored;
  hi->OnChange = [&](TObject*) {
    stored.push_back(hi->Position);
    // 319 is not above 320, so the nested run makes no further correction and the recursion ends.
    if (hi->Position > limit) hi->Position = limit - 1;
    stored.push_back(hi->Position);
  };
  hi->Position = 500;
  EXPECT_EQ(hi->Position(), 319);
  // The outer run stores 500 and sets 319; the nested run stores 319 twice; the outer run then
  // reads 319 again.
  EXPECT_EQ(stored, (std::vector<int>{500, 319, 319, 319}));
  EXPECT_EQ(static_cast<QScrollBar*>(hi->GetHandle())->value(), 319);
}

TEST(TrackBar, ChangeRunsWhenThePositionMoves) {
  TForm form(nullptr);
  auto* t = new TTrackBar(&form);
  t->Parent = &form;
  t->Min = 1;
  t->Max = 18;
  int changes = 0;
  t->OnChange = [&](TObject*) { ++changes; };
  t->Position = 17;
  t->Position = 17;
  // Clamped to 18, which is still a move from 17 and so counts as the second change.
  t->Position = 40;
  EXPECT_EQ(t->Position(), 18);
  EXPECT_EQ(changes, 2);
  static_cast<QSlider*>(t->GetHandle())->setValue(5);
  EXPECT_EQ(t->Position(), 5);
  EXPECT_EQ(changes, 3);
}

struct UpDownFixture : ::testing::Test {
  TForm form{nullptr};
  TUpDown* ud = nullptr;
  std::vector<std::pair<int, TUDBtnType>> clicks;
  void SetUp() override {
    form.Visible = true;
    ud = new TUpDown(&form);
    ud->Parent = &form;
    ud->SetBounds(10, 10, 16, 24);
    ud->OnClick = [this](TObject* sender, TUDBtnType button) {
      EXPECT_EQ(sender, ud);
      // Position already holds the new value when the handler runs: the first press from 5 records
      // 6.
      clicks.push_back({ud->Position, button});
    };
  }
  void Press(QAbstractButton* b, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(b, Qt::LeftButton);
  }
};

TEST_F(UpDownFixture, ClickRunsOnlyForTheUsersArrows) {
  ud->Min = -100;
  ud->Max = 100;
  ud->Position = 5;
  EXPECT_TRUE(clicks.empty()) << "a position set by code runs nothing";
  Press(ud->NextButton());
  Press(ud->PrevButton(), 2);
  using C = std::pair<int, TUDBtnType>;
  EXPECT_EQ(clicks, (std::vector<C>{{6, btNext}, {5, btPrev}, {4, btPrev}}));
}

TEST_F(UpDownFixture, UserStopsAtTheEndsOrWraps) {
  ud->Min = 1;
  ud->Max = 8;
  ud->Position = 8;
  Press(ud->NextButton());
  EXPECT_EQ(ud->Position(), 8);
  ud->Increment = 5;
  ud->Position = 2;
  // A full step from 2 would give -3, so the press stops at Min instead.
  Press(ud->PrevButton());
  EXPECT_EQ(ud->Position(), 1);
  ud->Wrap = true;
  ud->Increment = 1;
  Press(ud->PrevButton());
  EXPECT_EQ(ud->Position(), 8);
  Press(ud->NextButton());
  EXPECT_EQ(ud->Position(), 1);
}

TEST_F(UpDownFixture, PositionSetByCodeIsKeptAsSixteenBits) {
  ud->Min = 1;
  ud->Max = 8;
  struct Case {
    int set, kept;
  };
  // The range 1 to 8 is not applied here. Values wrap at 65536: 70000 - 65536 = 4464, and 32768
  // becomes -32768.
  for (Case c : {Case{12, 12}, Case{0, 0}, Case{-3, -3}, Case{32767, 32767}, Case{32768, -32768},
                 Case{70000, 4464}}) {
    ud->Position = c.set;
    EXPECT_EQ(ud->Position(), c.kept) << c.set;
  }
  // From outside the range the user's click lands inside it.
  ud->Position = 12;
  Press(ud->NextButton());
  EXPECT_EQ(ud->Position(), 8);
}

}  // namespace
