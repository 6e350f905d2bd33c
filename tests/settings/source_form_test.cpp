/*
 * Checks the source window: what its sliders, switches and typed fields store, which gain factors
 * follow, and which filter designs are requested. The design calls are replaced by the base
 * fixture's recorder, so the tests read the requested edges and rows and not computed filters.
 * Show picks a unit and loads the form; tests that count requests clear the list afterwards, so
 * that only the step under test is counted.
 */
#include <cmath>

#include "dsp/IirDesign.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/ComCtrls.h"
#include "settings/SourceForm.h"
#include "settings_support.h"

namespace {

class SourceFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TSourceForm>(nullptr);
    SourceForm = form.get();
  }
  void TearDown() override {
    SourceForm = nullptr;
    form.reset();
    SettingsWindowTest::TearDown();
  }
  // Hides the form first, because setting Visible to true on a form that is already visible would
  // not load the new unit.
  void Show(std::int32_t sourceType) {
    Settings.SourceType = sourceType;
    form->Visible = false;
    form->Visible = true;
  }
  std::unique_ptr<TSourceForm> form;
};

TEST_F(SourceFormTest, GainFactorFollowsDecibelsAndTheSwitch) {
  Show(5);
  const struct {
    int dB;
    float factor;
  } cases[] = {{-100, 0.00001f}, {-20, 0.1f}, {0, 1.0f}, {6, 1.9952623f}, {100, 100000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dB);
    form->GainUpDn[1]->Position = c.dB;
    form->GainUpDnClick(1);
    EXPECT_EQ(Settings.ChannelGainDb[1], c.dB);
    EXPECT_EQ(form->GainMemo[1]->GetText(), std::to_string(c.dB));
    // 0 dB must give exactly 1, with no rounding error; the factors, 10^(dB/20), are otherwise
    // compared within a millionth of their size.
    if (c.dB == 0) {
      EXPECT_EQ(Derived.SourceGainFactor[1], 1.0f);
    }
    EXPECT_NEAR(Derived.SourceGainFactor[1], c.factor, c.factor * 1e-6f);
  }
}

TEST_F(SourceFormTest, ReloadComputesFactorsAndAChannelThatIsOffStaysAtZero) {
  Settings.ChannelGainDb[0] = 1;
  Settings.ChannelEnable[0] = 1;
  Settings.ChannelEnable[2] = 0;
  // A stale 1 is planted here, so the 0 found after loading must have been written by the reload.
  Derived.SourceGainFactor[2] = 1.0f;
  Show(1);  // reloads one carrier but the gains of all four channels
  EXPECT_FLOAT_EQ(Derived.SourceGainFactor[0], 1.1220185f);
  EXPECT_EQ(Derived.SourceGainFactor[2], 0.0f);

  form->GainUpDn[2]->Position = 5;
  form->GainUpDn[2]->ArrowClicked(btNext);
  EXPECT_EQ(Settings.ChannelGainDb[2], 6);
  EXPECT_EQ(Derived.SourceGainFactor[2], 0.0f);

  form->EnableSw[2]->Click();  // the user switches it on
  EXPECT_EQ(Settings.ChannelEnable[2], 1);
  // Switching on computes the factor from the stored gain: 10^(6/20) = 1.9952623.
  EXPECT_FLOAT_EQ(Derived.SourceGainFactor[2], 1.9952623f);
  form->EnableSw[2]->Click();
  EXPECT_EQ(Settings.ChannelEnable[2], 0);
  EXPECT_EQ(Derived.SourceGainFactor[2], 0.0f);
}

TEST_F(SourceFormTest, RateSelectorSetsRateBlockAndBandwidthAndRedesignsTheBlocksOnly) {
  Show(5);
  DesignRequests().clear();
  form->Chan1SRScrollBar->Position = 3;
  // Index 3 gives 128 * 2^3 = 1024 samples per second; the block is 1024 / 16 = 64 and the
  // bandwidth 1024 / 4 = 256.
  EXPECT_EQ(Settings.SampleRateIndex, 3);
  EXPECT_EQ(Settings.SampleRate, 1024.0f);
  EXPECT_EQ(Settings.BlockSize, 64);
  EXPECT_EQ(Derived.CarrierBandwidth, 256.0f);
  for (TMemo* memo : form->SamplerateMemo) EXPECT_EQ(memo->GetText(), "1024");
  ASSERT_EQ(DesignRequests().size(), 1u);
  EXPECT_EQ(DesignRequests()[0].kind, "blocks");
}

TEST_F(SourceFormTest, CaptionAndWidthFollowTheUnit) {
  // The field shown is the caption once the form appears, refreshed the one after a later
  // RefreshSettings. They differ for type 5, where the reload drops the word Stereo.
  const struct {
    int type;
    const char* shown;
    const char* refreshed;
    int width;
  } cases[] = {
      {1, "Single Channel AM Unit", "Single Channel AM Unit", 172},
      {4, "Dual Channel FM Unit", "Dual Channel FM Unit", 339},
      {5, "Four Channel Stereo AM Unit", "Four Channel AM Unit", 675},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Show(c.type);
    EXPECT_EQ(form->GetText(), c.shown);
    EXPECT_EQ(form->Width, c.width);
    form->RefreshSettings();
    EXPECT_EQ(form->GetText(), c.refreshed);
  }
}

TEST_F(SourceFormTest, AmCarrierDesignsItsTwoSectionsAtTheCaptureRate) {
  Settings.Modulation = 1;
  Show(5);
  Derived.CarrierBandwidth = 500;
  // Moves the slider away first, so that 8192 is a real change; the requests of this first move
  // are then thrown away.
  form->FreqScrollBar[0]->Position = 1000;
  DesignRequests().clear();
  form->FreqScrollBar[0]->Position = 8192;
  ASSERT_EQ(DesignRequests().size(), 2u);
  // The low-pass sits at the upper edge, (8192 + 500) / 44100 = 0.1970975, in rows 0 and 1; the
  // high-pass sits at the lower edge, (8192 - 500) / 44100 = 0.1744218, in rows 2 and 3.
  const struct {
    int row, other;
    float cutoff;
    int highPass;
  } expected[] = {{0, 1, 0.1970975f, 0}, {2, 3, 0.1744218f, 1}};
  for (int i = 0; i < 2; ++i) {
    const DesignRequest& r = DesignRequests()[i];
    EXPECT_EQ(r.kind, "iir");
    EXPECT_EQ(r.row, expected[i].row);
    EXPECT_EQ(r.other, expected[i].other);
    EXPECT_EQ(r.ripple, 0.5f);
    EXPECT_FLOAT_EQ(r.cutoff, expected[i].cutoff);
    EXPECT_EQ(r.poles, 4);
    EXPECT_EQ(r.highPass, expected[i].highPass);
    EXPECT_EQ(r.chebyshev, 1);
  }
  EXPECT_EQ(Settings.CarrierFreq[0], 8192.0f);
  EXPECT_EQ(form->FreqDisp[0]->GetText(), "8192");

  // The lowest carrier with the widest band: the high-pass edge would lie
  // below 0 Hz, so its section is designed at the lowest stable corner.
  Derived.CarrierBandwidth = 1024;
  DesignRequests().clear();
  form->FreqScrollBar[0]->Position = 1000;
  ASSERT_EQ(DesignRequests().size(), 2u);
  EXPECT_EQ(DesignRequests()[1].highPass, 1);
  // 1000 - 1024 = -24 Hz would give a negative cutoff, so the floor is used; the stored carrier
  // stays at 1000.
  EXPECT_EQ(DesignRequests()[1].cutoff, kMinStableCutoff);
  EXPECT_EQ(Settings.CarrierFreq[0], 1000.0f);
}

TEST_F(SourceFormTest, FmCarrierDesignsItsKernelAndNoRow) {
  Settings.Modulation = 2;
  Show(6);
  DesignRequests().clear();
  form->FreqScrollBar[1]->Position = 1000;
  DesignRequests().clear();
  form->FreqScrollBar[1]->Position = 10000;
  ASSERT_EQ(DesignRequests().size(), 1u);
  EXPECT_EQ(DesignRequests()[0].kind, "kernel");  // no SourceFilterCoefs row is designed
  EXPECT_EQ(DesignRequests()[0].other, 1);
  // The edges lie 2200 Hz either side of the carrier, as fractions of 65536: 7800 / 65536 =
  // 0.1190186 and 12200 / 65536 = 0.1861572.
  EXPECT_NEAR(DesignRequests()[0].cutoff, 0.1190186f, 1e-7);
  EXPECT_NEAR(DesignRequests()[0].fHigh, 0.1861572f, 1e-7);
}

TEST_F(SourceFormTest, TypedCarrierIsCheckedOncePerEnter) {
  Settings.Modulation = 1;
  Show(5);
  const float before = Settings.CarrierFreq[0];
  for (const char* typed : {"20001", "999.5"}) {
    SCOPED_TRACE(typed);
    boxes_.calls.clear();
    TypeAndEnter(form->FreqDisp[0], typed);
    ASSERT_EQ(boxes_.calls.size(), 1u);
    EXPECT_EQ(boxes_.calls[0].text,
              "Frequency must be greater than 1000 Hz and less than 20000 Hz");
    EXPECT_EQ(boxes_.calls[0].caption, "Frequency Set");
    EXPECT_EQ(Settings.CarrierFreq[0], before);
    // A refused entry puts the stored carrier back into the field as a whole number and ends the
    // red of typing.
    EXPECT_EQ(form->FreqDisp[0]->GetText(), std::to_string(static_cast<int>(before)));
    EXPECT_EQ(form->FreqDisp[0]->Font->Color, clAqua);
  }
  boxes_.calls.clear();
  DesignRequests().clear();
  // Dropping the x leaves 20000, the upper limit, which is accepted.
  TypeAndEnter(form->FreqDisp[0], "2x0000");  // the letter never gets in
  EXPECT_TRUE(boxes_.calls.empty());
  EXPECT_EQ(Settings.CarrierFreq[0], 20000.0f);
  EXPECT_EQ(form->FreqScrollBar[0]->Position, 20000);
  EXPECT_EQ(DesignRequests().size(), 2u);  // the slider moved: the carrier is designed

  DesignRequests().clear();
  TypeAndEnter(form->FreqDisp[0], "20000.5");
  EXPECT_EQ(boxes_.calls.size(), 1u);
  TypeAndEnter(form->FreqDisp[0], "19999.5");   // the slider stays on 19999 ... once
  TypeAndEnter(form->FreqDisp[0], "19999.25");  // ... then does not move
  EXPECT_EQ(Settings.CarrierFreq[0], 19999.25f);
  EXPECT_EQ(form->FreqDisp[0]->GetText(), "19999");
  ASSERT_EQ(DesignRequests().size(), 4u);  // designed at once, as typed
  // The refused 20000.5 requests nothing. 19999.5 moves the slider from 20000 to 19999 and
  // requests two designs; 19999.25 leaves the slider still but requests two more. Index 2 is
  // therefore the low-pass section of the last entry.
  EXPECT_FLOAT_EQ(DesignRequests()[2].cutoff, (19999.25f + Derived.CarrierBandwidth) / 44100);
}

TEST_F(SourceFormTest, TypingTurnsTheTextRedAndNonNumbersRaiseTheConversionError) {
  Show(5);
  char key = '5';
  form->FreqDisp[0]->OnKeyPress(form->FreqDisp[0], key);
  EXPECT_EQ(form->FreqDisp[0]->Font->Color, clRed);
  form->FreqDisp[0]->Text = "1..2";
  // A dot is an allowed key, so text like this is only caught on conversion; the exception leaves
  // it red, since nothing was committed.
  EXPECT_THROW(form->FreqDisp[0]->OnExit(form->FreqDisp[0]), EConvertError);
  EXPECT_EQ(form->FreqDisp[0]->Font->Color, clRed);
}

}  // namespace
