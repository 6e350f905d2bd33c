// Display windows for the display tests: the program's layouts and component
// classes registered, the settings store at its start values, helpers to
// feed constant or ramp blocks and to run a handler between two feeds.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "resources/FormResources.h"

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponentsClasses();
    RegisterFormResources();
    SetStartValuesTVareliumForm();
    Settings.BlockSize = 16;
  }

  // Eight input buffers of 256 samples, channel k filled by fill(k, i).
  struct Block {
    std::array<std::vector<float>, 8> samples;
    std::array<const float*, 8> pointers;
    explicit Block(const std::function<float(int, int)>& fill) {
      for (int k = 0; k < 8; ++k) {
        samples[k].resize(256);
        for (int i = 0; i < 256; ++i) samples[k][i] = fill(k, i);
        pointers[k] = samples[k].data();
      }
    }
    const float* const* In() const { return pointers.data(); }
  };

  // Runs `action` from the event loop, as the run's wait between two blocks
  // runs a handler.
  static void BetweenFeeds(std::function<void()> action) {
    QTimer::singleShot(0, [action = std::move(action)] { action(); });
    QCoreApplication::processEvents();
  }

  // How many pixels of `image` show a colour outside `palette`, and how many
  // show `colour`, in the columns [fromX, toX).
  struct ColourCount {
    int Outside = 0;
    int Of = 0;
  };
  static ColourCount CountColours(const QImage& image, const std::vector<TColor>& palette,
                                  TColor colour, int fromX, int toX) {
    std::vector<uint32_t> allowed;
    for (TColor c : palette) allowed.push_back(ColorToQRgb(c) & 0xFFFFFF);
    const uint32_t wanted = ColorToQRgb(colour) & 0xFFFFFF;
    ColourCount count;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const uint32_t rgb = image.pixel(x, y) & 0xFFFFFF;
        if (std::find(allowed.begin(), allowed.end(), rgb) == allowed.end()) ++count.Outside;
        if (rgb == wanted && x >= fromX && x < toX) ++count.Of;
      }
    }
    return count;
  }
};
