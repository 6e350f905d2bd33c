// The filter designs that the settings windows request, behind one
// replaceable table so that tests can record each request with its values.
#pragma once

#include <cstdint>

struct SettingsDesignCalls {
  // A recursive filter into the coefficient arrays a and b.
  void (*DesignIirFilter)(float* a, float* b, float ripple, float cutoff, std::int32_t poles,
                          std::int32_t highPass, std::int32_t chebyshev);
  // The FM band-pass kernel of carrier index n (0-based) with its band
  // edges as fractions of the FM stage's rate.
  void (*DesignCarrierKernel)(int n, float fLow, float fHigh);
  // Every LP and BP block for the current SampleRate, a stored corner at or
  // above its limit clamped first and said in the status list.
  void (*DesignBlockFilters)();
};

// The table in use; tests replace its entries and put them back.
SettingsDesignCalls& SettingsDesign();
