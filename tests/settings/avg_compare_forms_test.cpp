/*
 * Drives the averager and compare windows against the shared Settings store. A test writes values
 * into one numbered entry, selects that entry through the instance number and shows the window,
 * which then displays it. Arrow clicks and ticks are expected to change that same entry and the
 * text on the window.
 */
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/AvgForm.h"
#include "settings/CompareForm.h"
#include "settings_support.h"

namespace {

class AvgCompareFormsTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    avg = std::make_unique<TAvgForm>(nullptr);
    compare = std::make_unique<TCompareForm>(nullptr);
  }
  // The instance must be set before the show, which reads it. Hiding first makes this a real show
  // even when the window is already open.
  static void Open(TForm* form, std::int32_t& instance, int k) {
    instance = k;
    form->Visible = false;
    form->Visible = true;
  }
  std::vector<bool> Boxes() const {
    return {compare->ModeBox[0]->Checked, compare->ModeBox[1]->Checked,
            compare->ModeBox[2]->Checked};
  }
  std::unique_ptr<TAvgForm> avg;
  std::unique_ptr<TCompareForm> compare;
};

TEST_F(AvgCompareFormsTest, AveragerShowsItsInstanceBand) {
  Settings.Avg[2].Band = 1;
  Settings.Avg[5].Band = 2;
  Open(avg.get(), Settings.AvgInstance, 2);
  EXPECT_EQ(avg->IntervalMemo->GetText(), "4 to 8 Hz");
  Open(avg.get(), Settings.AvgInstance, 5);
  EXPECT_EQ(avg->GetText(), "Averager5");
  EXPECT_EQ(avg->IntervalMemo->GetText(), "8+ Hz");
  avg->Interval_UpDn->ArrowClicked(btPrev);
  EXPECT_EQ(Settings.Avg[5].Band, 1.0f);
  // Only the entry being shown may step; entry 2 keeps its own band.
  EXPECT_EQ(Settings.Avg[2].Band, 1.0f);
  EXPECT_EQ(avg->IntervalMemo->GetText(), "4 to 8 Hz");
}

TEST_F(AvgCompareFormsTest, LevelStepsByFiveWithinOneToHundred) {
  Settings.Compare[2].Level = 10;
  Open(compare.get(), Settings.CompareInstance, 2);
  EXPECT_EQ(compare->GetText(), "Compare Signals 2");
  EXPECT_EQ(compare->CompareOutputMemo->GetText(), "10");
  compare->CompareGainUpDn->ArrowClicked(btNext);
  EXPECT_EQ(Settings.Compare[2].Level, 15.0f);
  EXPECT_EQ(compare->CompareOutputMemo->GetText(), "15");
  compare->CompareGainUpDn->ArrowClicked(btPrev);
  compare->CompareGainUpDn->ArrowClicked(btPrev);
  EXPECT_EQ(Settings.Compare[2].Level, 5.0f);
  // Three steps down from 5 would reach -10, so the lower limit has to hold.
  for (int i = 0; i < 3; ++i) compare->CompareGainUpDn->ArrowClicked(btPrev);
  EXPECT_GE(Settings.Compare[2].Level, 1.0f);
}

TEST_F(AvgCompareFormsTest, ModeBoxesActAsOneChoice) {
  Settings.Compare[1].Mode = 1;
  Open(compare.get(), Settings.CompareInstance, 1);
  EXPECT_EQ(Boxes(), (std::vector<bool>{true, false, false}));

  // The stored mode is the box index plus one, so box 2 stores 3 and clears the other boxes.
  compare->ModeBox[2]->Checked = true;  // the user ticks "A = B"
  EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Settings.Compare[1].Mode, 3);

  // Unticking stores nothing, so the boxes are empty while the mode stays 3 until a refresh ticks
  // the box again.
  compare->ModeBox[2]->Checked = false;  // the user unticks it again
  EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Settings.Compare[1].Mode, 3);

  compare->RefreshSettings();
  EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, true}));
}

}  // namespace
