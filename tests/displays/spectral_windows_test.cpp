// The spectrum and waterfall windows: their pictures, show and refresh,
// resizes and robustness against odd sizes and store values.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "displays/SpectrumForm.h"
#include "displays/WaterfallForm.h"
#include "model/SettingsStore.h"
#include "platform/components/AbDial.h"
#include "platform/components/AbSwitches.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "resources/FormResources.h"

namespace {

constexpr double kPi = 3.14159265358979;

QRgb Pixel(TBitmap* image, int x, int y) { return image->Image().pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kBlack = 0x000000, kRed = 0xFF0000, kLime = 0x00FF00, kTeal = 0x008080;

class SpectralWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFormResources();
    RegisterComponentsClasses();
    RegisterComponentsClasses();
    SetStartValuesTVareliumForm();
    Settings.BlockSize = 16;
  }
  // n blocks of a 10 Hz sine of amplitude 20 at block size 16, continuing.
  template <class Feed>
  void FeedSine(int blocks, Feed feed) {
    float in[16];
    for (int b = 0; b < blocks; ++b, ++block_) {
      for (int i = 0; i < 16; ++i)
        in[i] = static_cast<float>(20 * std::sin(2 * kPi * 10 * (block_ * 16 + i) / 256));
      feed(in);
    }
  }
  int block_ = 0;
  // Block b of two tones that wander and swell, so every picture differs
  // from the ones before it on both sides.
  static void WanderingTones(int b, float* left, float* right) {
    for (int i = 0; i < 16; ++i) {
      const double t = (b * 16 + i) / 256.0;
      left[i] = static_cast<float>((5 + b % 7 * 6) * std::sin(2 * kPi * (8 + b % 5 * 9) * t));
      right[i] = static_cast<float>((30 - b % 4 * 7) * std::sin(2 * kPi * (40 - b % 3 * 11) * t));
    }
  }
};

std::unique_ptr<TSpectrumForm> Spectrum(int index, int width, int height) {
  auto form = std::make_unique<TSpectrumForm>(nullptr, index);
  form->ImagePanel->Align = alNone;
  form->ImagePanel->SetBounds(131, 0, width, height);
  form->DisplayImage->SetSize(width, height);
  form->RefreshSettings();
  return form;
}

std::unique_ptr<TWaterfallForm> Waterfall(int index, int width, int height) {
  auto form = std::make_unique<TWaterfallForm>(nullptr, index);
  // The image area's resize takes its width from the window's.
  form->ImagePanel->Align = alNone;
  form->SetBounds(0, 0, width + 139, height + 100);
  form->ImagePanel->SetBounds(132, 0, width, height);
  form->FormResize(form.get());
  form->RefreshSettings();
  return form;
}

TEST_F(SpectralWindows, SpectrumDrawsBarsDividerAndGrid) {
  Settings.FFT[1].Enable[0] = 1;
  Settings.FFT[1].Enable[1] = 0;
  Settings.FFT[1].VerticalPts = 5;
  auto form = Spectrum(1, 516, 256);
  FeedSine(16, [&](const float* in) { form->DrawSpectrum(in, in, 0, 16); });
  EXPECT_EQ(form->Front.DisplaySpan, 32);
  EXPECT_EQ(form->DividerLeft, 251);
  EXPECT_EQ(form->DividerRight, 261);
  EXPECT_EQ(form->GridStepY, 32);
  EXPECT_EQ(form->GridStepX, 51);
  TBitmap* image = form->DisplayImage.get();
  // Row 176 shows 10 Hz: a 56-level bar from the divider's left edge.
  for (int x = 190; x <= 255; ++x) {
    const QRgb want = x % 51 == 0              ? kTeal
                      : (x >= 196 && x <= 251) ? kLime
                                               : (x > 251 ? kRed : kBlack);
    EXPECT_EQ(Pixel(image, x, 176), want) << "x " << x;
  }
  EXPECT_EQ(Pixel(image, 251 - 53, 177), kLime);  // row l = 79: 54 pixels
  EXPECT_EQ(Pixel(image, 251 - 54, 177), kBlack);
  EXPECT_EQ(Pixel(image, 250, 0), kTeal);  // row 0: grid only, no bar
  EXPECT_EQ(Pixel(image, 249, 1), kBlack);
  // Channel 2 is off: nothing right of the divider but the grid.
  for (int x = 261; x < 516; ++x) {
    if (x % 51 != 0) {
      EXPECT_EQ(Pixel(image, x, 176), kBlack) << "x " << x;
    }
  }
  EXPECT_EQ(Pixel(image, 260, 253), kRed);
  EXPECT_EQ(Pixel(image, 260, 254), kBlack);
  EXPECT_EQ(Pixel(image, 261, 100), kBlack);
}

// A picture is drawn over the one two blocks before it, changing only the
// bars that moved; it must equal the picture drawn whole. The second window
// has its shown image touched after every block (a write that leaves the
// pixel as it was), so it never finds a picture of its own to change.
TEST_F(SpectralWindows, SpectrumChangedInPlaceEqualsSpectrumDrawnWhole) {
  Settings.FFT[3].Enable[0] = Settings.FFT[3].Enable[1] = 1;
  Settings.FFT[3].VerticalPts = 5;
  auto inPlace = Spectrum(3, 300, 180);
  auto whole = Spectrum(3, 300, 180);
  float left[16], right[16];
  for (int b = 0; b < 40; ++b) {
    // Channel 2 goes off for a while and comes back.
    WanderingTones(b, left, right);
    const int enable2 = b >= 20 && b < 26 ? 0 : 1;
    Settings.FFT[3].Enable[1] = enable2;
    inPlace->DrawSpectrum(left, right, 0, 16);
    whole->DrawSpectrum(left, right, 0, 16);
    ASSERT_EQ(inPlace->DisplayImage->Image(), whole->DisplayImage->Image()) << "block " << b;
    whole->DisplayImage->ScanLine(0)[0] = whole->DisplayImage->ScanLine(0)[0];
  }
}

TEST_F(SpectralWindows, SpectrumWithBothChannelsOffShowsOnlyDividerAndGrid) {
  Settings.FFT[2].Enable[0] = Settings.FFT[2].Enable[1] = 0;
  auto form = Spectrum(2, 516, 256);
  FeedSine(16, [&](const float* in) { form->DrawSpectrum(in, in, 0, 16); });
  EXPECT_EQ(form->DividerLeft, 253);
  EXPECT_EQ(form->DividerRight, 263);
  const QImage& image = form->DisplayImage->Image();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 516; ++x) {
      const bool grid = x % 51 == 0 || y % 32 == 0;
      const bool divider = x >= 253 && x < 263 && y < 254;
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == kBlack || (grid && p == kTeal) || (divider && p == kRed)) << x << "," << y;
    }
}

TEST_F(SpectralWindows, WaterfallWritesOneRowPerBlockAndScrolls) {
  struct Case {
    int mode;
    QRgb peak;
  };
  for (const Case c :
       {Case{9, qRgb(0, 57, 57)}, Case{4, qRgb(128, 128, 0)}, Case{5, qRgb(57, 57, 57)}}) {
    Settings.Waterfall[1].Enable[0] = Settings.Waterfall[1].Enable[1] = 1;
    Settings.Waterfall[1].ColourMode = c.mode;
    auto form = Waterfall(1, 526, 200);
    EXPECT_EQ(form->DividerLeft, 256);
    EXPECT_EQ(form->DividerRight, 266);
    block_ = 0;
    FeedSine(15, [&](const float* in) { form->DrawWaterfall(in, in, 0, 16); });
    // Mark what the display image had, then feed the 16th block.
    form->DisplayImage->Image().setPixel(0, 0, qRgb(1, 2, 3));
    FeedSine(1, [&](const float* in) { form->DrawWaterfall(in, in, 0, 16); });
    EXPECT_EQ(form->Front.BinLevels[10], 57);
    EXPECT_EQ(form->Front.BinLevels[9], 24);
    for (TBitmap* image : {form->HistoryImage.get(), form->DisplayImage.get()}) {
      const int first = image == form->HistoryImage.get() ? 0 : 1;
      for (int y : {first, first + 1}) {
        EXPECT_EQ(Pixel(image, 80, y), c.peak & 0xFFFFFF) << "mode " << c.mode << " y " << y;
        EXPECT_EQ(Pixel(image, 346, y), c.peak & 0xFFFFFF) << "mode " << c.mode;
      }
    }
    // Row 0 of the display image: the grid line, and at x 0 (where no line
    // reaches) the old pixel.
    EXPECT_EQ(Pixel(form->DisplayImage.get(), 130, 0), kTeal);
    EXPECT_EQ(Pixel(form->DisplayImage.get(), 0, 0), 0x010203u);
    EXPECT_EQ(Pixel(form->DisplayImage.get(), 258, 5), kRed);
    EXPECT_EQ(Pixel(form->HistoryImage.get(), 260, 5), kBlack);
  }
}

// A waterfall picture is drawn over the one two blocks before it, moved two
// rows down; it must equal the picture drawn whole, also across a resize of
// the image area that clears the history and moves the divider.
TEST_F(SpectralWindows, WaterfallMovedInPlaceEqualsWaterfallDrawnWhole) {
  Settings.Waterfall[4].Enable[0] = Settings.Waterfall[4].Enable[1] = 1;
  Settings.Waterfall[4].ColourMode = 4;
  auto inPlace = Waterfall(4, 300, 120);
  auto whole = Waterfall(4, 300, 120);
  float left[16], right[16];
  for (int b = 0; b < 60; ++b) {
    WanderingTones(b, left, right);
    if (b == 30) {
      for (TWaterfallForm* form : {inPlace.get(), whole.get()}) {
        form->ImagePanel->SetBounds(131, 0, 280, 120);
        form->WaterfallImagePanelResize(form->ImagePanel);
        form->FormResize(form);
      }
    }
    inPlace->DrawWaterfall(left, right, 0, 16);
    whole->DrawWaterfall(left, right, 0, 16);
    ASSERT_EQ(inPlace->DisplayImage->Image(), whole->DisplayImage->Image()) << "block " << b;
    whole->DisplayImage->ScanLine(0)[0] = whole->DisplayImage->ScanLine(0)[0];
  }
}

TEST_F(SpectralWindows, PaletteAndColourModes) {
  struct Case {
    int level;
    TColor color;
  };
  for (const Case c : {Case{9, clBlack}, Case{10, clMaroon}, Case{19, clMaroon}, Case{20, clPurple},
                       Case{59, clOlive}, Case{60, clGray}, Case{79, clGray}, Case{80, clSilver},
                       Case{119, clTeal}, Case{120, clGreen}, Case{159, clGreen}, Case{160, clTeal},
                       Case{179, clTeal}, Case{180, clLime}, Case{219, clRed}, Case{220, clFuchsia},
                       Case{234, clFuchsia}, Case{235, clYellow}, Case{300, clYellow}})
    EXPECT_EQ(TWaterfallForm::PaletteColor(c.level), c.color) << c.level;

  // Mode 3 leaves the row as it was; a negative level is black in every mode.
  Settings.Waterfall[3].Enable[0] = 1;
  Settings.Waterfall[3].ColourMode = 3;
  auto form = Waterfall(3, 526, 100);
  form->HistoryImage->Image().setPixel(40, 0, qRgb(9, 9, 9));
  const float zero[16] = {};
  form->DrawWaterfall(zero, zero, 0, 16);
  EXPECT_EQ(Pixel(form->HistoryImage.get(), 40, 0), 0x090909u);
  for (int mode = 4; mode <= 9; ++mode) {
    Settings.Waterfall[3].ColourMode = mode;
    form->HistoryImage->Image().setPixel(40, 0, qRgb(9, 9, 9));
    std::fill(form->Front.PixelLevels.begin(), form->Front.PixelLevels.end(), -3.0f);
    // Level -3 straight through the row writer: disable analysis by span.
    form->Front.DisplaySpan = 0;
    form->DrawWaterfall(zero, zero, 0, 16);
    EXPECT_EQ(Pixel(form->HistoryImage.get(), 40, 0), kBlack) << "mode " << mode;
  }
}

TEST_F(SpectralWindows, ShowAndRefreshRestoreFromTheStore) {
  Settings.FFT[1].GainDb[0] = 3.7f;
  Settings.Waterfall[1].GainDb[0] = 3.7f;
  Settings.FFT[1].Enable[0] = 0;
  auto spectrum = Spectrum(1, 516, 256);
  auto waterfall = Waterfall(1, 526, 200);
  EXPECT_EQ(spectrum->AbDialChan1->Value, 3.0);
  EXPECT_EQ(Settings.FFT[1].GainDb[0], 3.0f);
  EXPECT_EQ(Settings.FFT[1].Scale, 5.0f);
  EXPECT_FALSE(spectrum->Chan1EnableSw->Checked);
  EXPECT_NEAR(waterfall->AbDialChan1->Value, 3.7, 1e-6);
  EXPECT_EQ(Settings.Waterfall[1].GainDb[0], 3.7f);
  EXPECT_NEAR(waterfall->Front.ChannelGain[0], std::pow(10.0, 3.7 / 20), 1e-5);

  // After a rate change the first feed rebuilds window and span.
  const float zero[256] = {};
  spectrum->DrawSpectrum(zero, zero, 0, 16);
  waterfall->DrawWaterfall(zero, zero, 0, 16);
  Settings.BlockSize = 64;
  spectrum->DrawSpectrum(zero, zero, 0, 64);
  waterfall->DrawWaterfall(zero, zero, 0, 64);
  for (TSpectralForm* form : {static_cast<TSpectralForm*>(spectrum.get()),
                              static_cast<TSpectralForm*>(waterfall.get())}) {
    EXPECT_EQ(form->Front.LastBlockSize, 64);
    EXPECT_EQ(form->Front.DisplaySpan, 128);
    EXPECT_EQ(AnsiString(form->VerticalPointsMemo->Lines->Text).substr(0, 3), "128");
    EXPECT_FLOAT_EQ(form->Front.HammingWindow[512], 1.0f);
  }
}

TEST_F(SpectralWindows, ResizingAWaterfallClearsItAndMovesTheDivider) {
  Settings.Waterfall[2].Enable[0] = 1;
  auto form = Waterfall(2, 526, 200);
  FeedSine(16, [&](const float* in) { form->DrawWaterfall(in, in, 0, 16); });
  EXPECT_NE(Pixel(form->HistoryImage.get(), 80, 5), kBlack);
  form->SetBounds(0, 0, 539, 250);
  form->ImagePanel->SetBounds(132, 0, 400, 150);
  form->FormResize(form.get());
  EXPECT_EQ(form->DividerLeft, 193);
  EXPECT_EQ(form->DividerRight, 203);
  const QImage& history = form->HistoryImage->Image();
  EXPECT_EQ(history.size(), QSize(400, 150));
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 400; ++x) ASSERT_EQ(history.pixel(x, y) & 0xFFFFFF, kBlack);
}

TEST_F(SpectralWindows, OddSizesAndStoreValuesStayInRange) {
  // Axes far beyond the bins, of no pixels and negative; a block size the
  // analysis does not know; the widest span at the largest block size.
  struct Case {
    bool spectrum;
    int width, height, blockSize, position;
  };
  const float in[256] = {1, -1, 0.5f};
  for (const Case c :
       {Case{true, 516, 2100, 256, 8}, Case{false, 8430, 60, 256, 8}, Case{true, 0, 0, 16, 5},
        Case{false, 10, 0, 32, 5}, Case{true, 516, 256, 100, 8}, Case{false, 526, 100, 100, 8},
        Case{false, 526, 100, 256, 8}}) {
    Settings.BlockSize = c.blockSize;
    Settings.FFT[1].Enable[0] = Settings.FFT[1].Enable[1] = 1;
    Settings.Waterfall[1].Enable[0] = Settings.Waterfall[1].Enable[1] = 1;
    Settings.FFT[1].VerticalPts = Settings.Waterfall[1].VerticalPts = c.position;
    if (c.spectrum) {
      auto form = Spectrum(1, c.width, c.height);
      for (int b = 0; b < 17; ++b) form->DrawSpectrum(in, in, 0, c.blockSize);
      EXPECT_EQ(form->Front.LastBlockSize, c.blockSize == 100 ? 0 : c.blockSize);
    } else {
      auto form = Waterfall(1, c.width, c.height);
      for (int b = 0; b < 17; ++b) form->DrawWaterfall(in, in, 0, c.blockSize);
      EXPECT_EQ(form->Front.DisplaySpan, c.blockSize == 256 ? 2048 : 64);
    }
  }
}

}  // namespace
