// Shared fixture of the settings window tests: the store at its start
// values, the form resources and component classes registered, message
// boxes recorded, and every filter design a window requests recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"
#include "resources/FormResources.h"
#include "settings/SettingsDesignCalls.h"
#include "tests/support/typed_field.h"

// One recorded design request.
struct DesignRequest {
  std::string kind;  // "iir", "kernel", "blocks"
  int row = -1;      // SourceFilterCoefs row of a carrier design, else -1
  int other = -1;    // second row, or the carrier index of a kernel
  float ripple = 0, cutoff = 0, fHigh = 0;
  int poles = 0, highPass = 0, chebyshev = 0;
  const float* a = nullptr;
};

inline std::vector<DesignRequest>& DesignRequests() {
  static std::vector<DesignRequest> requests;
  return requests;
}

// The SourceFilterCoefs row an array pointer lies in, or -1.
inline int SourceRowOf(const float* p) {
  const float* base = &Settings.SourceFilterCoefs[0][0];
  if (p < base || p >= base + 20 * 25) return -1;
  return static_cast<int>((p - base) / 25);
}

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartValuesTVareliumForm();
    RegisterComponentsClasses();
    RegisterFormResources();
    saved_ = SettingsDesign();
    SettingsDesign() = SettingsDesignCalls{
        [](float* a, float* b, float ripple, float cutoff, std::int32_t poles,
           std::int32_t highPass, std::int32_t chebyshev) {
          DesignRequests().push_back({"iir", SourceRowOf(a), SourceRowOf(b), ripple, cutoff, 0,
                                      poles, highPass, chebyshev, a});
        },
        [](int n, float fLow, float fHigh) {
          DesignRequest r;
          r.kind = "kernel";
          r.other = n;
          r.cutoff = fLow;
          r.fHigh = fHigh;
          DesignRequests().push_back(r);
        },
        [] { DesignRequests().push_back({"blocks"}); }};
    DesignRequests().clear();
  }
  void TearDown() override { SettingsDesign() = saved_; }

  // Types text into a typed field key by key, as the keyboard would, and
  // confirms it with Enter.
  static void TypeAndEnter(TMemo* field, const std::string& text) {
    test_support::TypeAndEnter(field, text);
  }

  RecordingMessageBoxes boxes_;
  ServiceOverride<MessageBoxService> boxOverride_{&boxes_};

 private:
  SettingsDesignCalls saved_{};
};
