// The voice cursor and vocabulary windows for the settings tests: the
// program's layouts and component classes registered, the settings store at
// its start values, both windows in their globals, the pointer and keys
// going to a recording double, and helpers that feed levels or inputs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"
#include "settings/MorseKeyer.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"
#include "tests/settings/input_recorder.h"

class VoiceCursorTest : public ::testing::Test {
 protected:
  using Signal = std::function<float(int)>;  // value by sample number from the start

  void SetUp() override {
    RegisterComponentsClasses();
    RegisterFormResources();
    SetStartValuesTVareliumForm();
    Settings.BlockSize = 16;
    vocabulary = std::make_unique<TVocabularyForm>(nullptr);
    VocabularyForm = vocabulary.get();
    voice = std::make_unique<TVoiceCursorForm>(nullptr);
    VoiceCursorForm = voice.get();
    voice->Visible = true;
    voice->StartCursorBtnClick(voice.get());
    input.PlacePointer(500, 500);
  }
  void TearDown() override {
    VoiceCursorForm = nullptr;
    VocabularyForm = nullptr;
  }

  // Feeds `samples` samples of channel levels in blocks of BlockSize.
  void FeedLevels(int samples, const Signal& s1, const Signal& s2 = Zero) {
    FeedBlocks(samples, s1, s2,
               [this](const float* a, const float* b, int n) { voice->ProcessLevels(a, b, n); });
  }
  // Feeds `samples` input samples through the whole feed.
  void FeedInputs(int samples, const Signal& in1, const Signal& in2 = Zero) {
    FeedBlocks(samples, in1, in2,
               [this](const float* a, const float* b, int n) { voice->ProcessBlock(a, b, n); });
  }

  // In Code: makes the keyer ready to decode and completes the code index
  // at the first sample of the next block, which it feeds (key level off).
  void CompleteCode(int index) {
    Morse.MorseLearning = 0;
    Morse.MorseDotAverage = 360;
    Morse.MorseDashAverage = 1191;
    int weight = 1;
    while (weight * 2 <= index) weight *= 2;
    Morse.MorseCodeIndex = index - weight;
    Morse.MorseCodeWeight = weight;
    Morse.MorseLetterGap = 1;
    FeedLevels(Settings.BlockSize, Zero);
  }

  static float Zero(int) { return 0.0f; }

  InputRecorder input;
  std::unique_ptr<TVocabularyForm> vocabulary;
  std::unique_ptr<TVoiceCursorForm> voice;
  int fed = 0;  // samples fed so far

 private:
  void FeedBlocks(int samples, const Signal& a, const Signal& b,
                  const std::function<void(const float*, const float*, int)>& feed) {
    std::vector<float> x(256), y(256);
    for (int done = 0; done < samples;) {
      const int n = std::min<int>(Settings.BlockSize, samples - done);
      for (int i = 0; i < n; ++i) {
        x[i] = a(fed + i);
        y[i] = b(fed + i);
      }
      feed(x.data(), y.data(), n);
      fed += n;
      done += n;
    }
  }
};
