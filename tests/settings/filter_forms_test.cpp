/*
 * Works the low-pass and band filter windows through their scroll bars, typed fields and mode
 * switch, and compares the stored corners, the displayed text and the filter designs asked for.
 * DesignRequests is a log shared by all windows, so a test clears it just before an action whose
 * requests it counts, or looks at the last entry only. Windows load their values when shown, so an
 * instance has to be filled in and selected before its window is opened.
 */
#include <cstring>
#include <string>

#include "dsp/IirDesign.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/BPForm.h"
#include "settings/FixedText.h"
#include "settings/LPForm.h"
#include "settings_support.h"

namespace {

// Gives the expected display text as a std::string, with the rounding left to TenthsText.
std::string TenthsOf(float v) { return TenthsText(v); }

// Owns both filter windows and publishes them through the global LPForm and BPForm for the length
// of a test.
class FilterFormsTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    lp = std::make_unique<TLPForm>(nullptr);
    bp = std::make_unique<TBPForm>(nullptr);
    LPForm = lp.get();
    BPForm = bp.get();
    // Designs take a corner as a fraction of this rate, so 32 Hz becomes 32 / 256 = 0.125. A test
    // that needs another rate sets it before opening a window.
    Settings.SampleRate = 256;
  }
  void TearDown() override {
    // Both globals are cleared first, so neither is left pointing at a destroyed window.
    LPForm = nullptr;
    BPForm = nullptr;
    lp.reset();
    bp.reset();
    SettingsWindowTest::TearDown();
  }
  // What the Properties command does: set the instance, hide and show.
  static void Open(TForm* form, std::int32_t& instance, int k) {
    // The instance must be chosen before the show that loads it. Hiding first makes the show a
    // real change even when the window is already open.
    instance = k;
    form->Visible = false;
    form->Visible = true;
  }
  std::unique_ptr<TLPForm> lp;
  std::unique_ptr<TBPForm> bp;
};

TEST_F(FilterFormsTest, LowPassWindowEditsItsInstanceAndDesignsAtTheRate) {
  Settings.LP[3].Cutoff = 20.0f;
  // Opening instance 1 first leaves other values in the window, which the second opening has to
  // replace.
  Open(lp.get(), Settings.LPInstance, 1);
  Open(lp.get(), Settings.LPInstance, 3);
  EXPECT_EQ(lp->GetText(), "LP Filter3");
  EXPECT_EQ(lp->LPFreqDisp->GetText(), "20.0");
  EXPECT_EQ(lp->Width, 181);

  DesignRequests().clear();
  // The bar counts tenths of a hertz, so 320 means 32.0 Hz.
  lp->LPFreqScrollBar->Position = 320;
  ASSERT_EQ(DesignRequests().size(), 1u);
  const DesignRequest& r = DesignRequests()[0];
  EXPECT_EQ(r.a, Settings.LP[3].CoefA);
  EXPECT_EQ(r.ripple, 0.5f);
  EXPECT_EQ(r.cutoff, 0.125f);
  EXPECT_EQ(r.poles, 4);
  EXPECT_EQ(r.highPass, 0);
  EXPECT_EQ(r.chebyshev, 1);

  // A typed corner within the bar's tenth is designed as typed.
  DesignRequests().clear();
  // 32.05 Hz falls on bar position 320, where the bar already stands, so the exact value has to
  // reach the settings and the design without any bar movement.
  TypeAndEnter(lp->LPFreqDisp, "32.05");
  EXPECT_EQ(Settings.LP[3].Cutoff, 32.05f);
  ASSERT_EQ(DesignRequests().size(), 1u);
  EXPECT_FLOAT_EQ(DesignRequests()[0].cutoff, 32.05f / 256);
}

// Every window that takes a corner refuses one at or above half the
// processing rate, naming the limit for that rate; below it the corner is
// taken as typed.
TEST_F(FilterFormsTest, TypedCornersStayBelowHalfTheRate) {
  enum Field { LP, BPLowPass, BPHiPass };
  const struct {
    float rate;
    Field field;
    const char* typed;
    const char* message;  // nullptr: taken
  } cases[] = {
      {256, LP, "127.9", nullptr},
      {256, LP, "128", "Frequency must be greater than 1 Hz and less than 128 Hz"},
      {256, BPLowPass, "200", "Frequency must be greater than 1 Hz and less than 128 Hz"},
      {256, BPHiPass, "128", "Frequency must be greater than 1 Hz and less than 128 Hz"},
      {256, LP, "0.5", "Frequency must be greater than 1 Hz and less than 128 Hz"},
      {512, BPLowPass, "255.9", nullptr},
      {512, BPLowPass, "256", "Frequency must be greater than 1 Hz and less than 256 Hz"},
      {1024, LP, "600", "Frequency must be greater than 1 Hz and less than 512 Hz"},
      {2048, BPHiPass, "1024", "Frequency must be greater than 1 Hz and less than 1024 Hz"},
      {2048, BPHiPass, "20", nullptr},
      {4096, LP, "2047.9", nullptr},
      {4096, LP, "2048", "Frequency must be greater than 1 Hz and less than 2048 Hz"},
      {4096, BPLowPass, "2048.1", "Frequency must be greater than 1 Hz and less than 2048 Hz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " " + c.typed);
    Settings.SampleRate = c.rate;
    Settings.LP[2].Cutoff = 10;
    // The band record starts afresh in each case, with 10 Hz below 100 Hz, so no earlier corner or
    // mode affects the result.
    Settings.BP[2] = BPSettings{};
    Settings.BP[2].LowPassCutoff = 100;
    Settings.BP[2].HighPassCutoff = 10;
    Open(lp.get(), Settings.LPInstance, 2);
    Open(bp.get(), Settings.BPInstance, 2);
    TMemo* field = c.field == LP          ? lp->LPFreqDisp
                   : c.field == BPLowPass ? bp->BPFreqLoDisp
                                          : bp->BPFreqHiDisp;
    // This is a reference into Settings, so it shows the value after typing, while `before` keeps
    // a copy of the old one.
    const float& stored = c.field == LP          ? Settings.LP[2].Cutoff
                          : c.field == BPLowPass ? Settings.BP[2].LowPassCutoff
                                                 : Settings.BP[2].HighPassCutoff;
    const float before = stored;
    boxes_.calls.clear();
    TypeAndEnter(field, c.typed);
    // The accepted values also respect the order of the band corners, as 20 Hz lies below the
    // low-pass corner of 100 Hz. They are therefore stored unchanged.
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes_.calls.empty());
      EXPECT_FLOAT_EQ(stored, std::stof(c.typed));
      continue;
    }
    ASSERT_EQ(boxes_.calls.size(), 1u);
    EXPECT_EQ(boxes_.calls[0].text, c.message);
    EXPECT_EQ(boxes_.calls[0].caption, "Frequency Set");
    // A refused entry leaves the stored corner exactly as it was and puts its text back in the
    // field, for example "10.0".
    EXPECT_EQ(stored, before);
    EXPECT_EQ(field->GetText(), TenthsOf(before));
  }
}

TEST_F(FilterFormsTest, BandCornersKeepTheirOrderForTheMode) {
  const struct {
    int reject;
    float low;
    int dragHighTo;
    float highEnds;
    float designedAt;  // the section's corner as a fraction of 256 samples/s
  } cases[] = {{0, 32.0f, 400, 31.9f, 31.9f / 256},  // band-pass: 0.1 Hz below the low-pass corner
               {1, 32.0f, 100, 32.1f, 32.1f / 256},  // band-reject: 0.1 Hz above
               // Band-reject at the end of the range: equal, and the section held to
               // the highest stable corner.
               {1, 2048.0f, 100, 2048.0f, kMaxStableCutoff}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dragHighTo);
    Settings.BP[5].Reject = c.reject;
    Settings.BP[5].LowPassCutoff = c.low;
    // Each case starts from corners that are valid for its mode: equal for band-reject, 1 Hz
    // against 32 Hz for band-pass.
    Settings.BP[5].HighPassCutoff = c.reject ? c.low : 1.0f;
    Open(bp.get(), Settings.BPInstance, 5);
    // In the first row 400 asks for 40.0 Hz, above the low-pass corner of 32, and ends at 31.9. In
    // the second, 100 asks for 10.0 Hz, below it, and ends at 32.1.
    bp->BPFreqHiScrollBar->Position = c.dragHighTo;
    EXPECT_FLOAT_EQ(Settings.BP[5].HighPassCutoff, c.highEnds);
    EXPECT_EQ(bp->BPFreqHiDisp->GetText(), TenthsOf(c.highEnds));
    EXPECT_EQ(Settings.BP[5].LowPassCutoff, c.low);
    // Only the last request is compared, because that design is the one left in the coefficients.
    // Its target array shows that it belongs to the high-pass section.
    EXPECT_FLOAT_EQ(DesignRequests().back().cutoff, c.designedAt);
    EXPECT_EQ(DesignRequests().back().a, Settings.BP[5].HighPassCoefA);
  }
}

TEST_F(FilterFormsTest, SwitchingModesKeepsCornersAndCoefficients) {
  Settings.BP[2].Reject = 0;
  Settings.BP[2].LowPassCutoff = 32;
  Settings.BP[2].HighPassCutoff = 1;
  Open(bp.get(), Settings.BPInstance, 2);
  EXPECT_EQ(bp->GetText(), "BP Filter2");
  const BPSettings before = Settings.BP[2];
  DesignRequests().clear();
  bp->BP_BR_Sw->Click();
  EXPECT_EQ(Settings.BP[2].Reject, 1);
  EXPECT_EQ(bp->GetText(), "BR Filter2");
  EXPECT_TRUE(DesignRequests().empty());
  // With the mode put back, the copy must equal the earlier record byte for byte, which covers the
  // corners and every stored coefficient.
  BPSettings after = Settings.BP[2];
  after.Reject = before.Reject;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);

  DesignRequests().clear();
  bp->RefreshSettings();  // the refresh designs nothing through the switch
  EXPECT_EQ(bp->GetText(), "BR Filter2");
  EXPECT_TRUE(DesignRequests().empty());
}

TEST_F(FilterFormsTest, TypedBandCornerIsOrderedBeforeItIsDesigned) {
  Settings.BP[1].Reject = 0;
  Settings.BP[1].LowPassCutoff = 32;
  Settings.BP[1].HighPassCutoff = 32;
  Open(bp.get(), Settings.BPInstance, 1);
  DesignRequests().clear();
  TypeAndEnter(bp->BPFreqHiDisp, "32.05");  // the bar stays on 320, above the low-pass corner
  EXPECT_FLOAT_EQ(Settings.BP[1].HighPassCutoff, 31.9f);
  EXPECT_EQ(bp->BPFreqHiScrollBar->Position, 319);
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was
  // designed.
  ASSERT_FALSE(DesignRequests().empty());
  EXPECT_FLOAT_EQ(DesignRequests().back().cutoff, 31.9f / 256);

  DesignRequests().clear();
  TypeAndEnter(bp->BPFreqLoDisp, "32.05");  // in order: designed as typed
  EXPECT_EQ(Settings.BP[1].LowPassCutoff, 32.05f);
  // The high-pass corner now stands at 31.9 Hz, so 32.05 needs no correction and a single low-pass
  // design is enough.
  ASSERT_EQ(DesignRequests().size(), 1u);
  EXPECT_FLOAT_EQ(DesignRequests()[0].cutoff, 32.05f / 256);
  EXPECT_EQ(DesignRequests()[0].highPass, 0);
}

}  // namespace
