#include "settings/SettingsDesignCalls.h"

#include "dsp/BandPassKernel.h"
#include "dsp/IirDesign.h"
#include "engine/FilterSteps.h"
#include "engine/SignalTables.h"
#include "model/SourceFilters.h"

namespace {

void DesignFmCarrierKernel(int n, float fLow, float fHigh) {
  const FmCarrierKernelArrays target = FmCarrierKernelTargets()[static_cast<std::size_t>(n)];
  DesignBandPassKernel(kFmKernelOrder, target.Taps, fLow, fHigh, target.KernelRe, target.KernelIm);
}

}  // namespace

SettingsDesignCalls& SettingsDesign() {
  static SettingsDesignCalls calls{DesignIirFilter, DesignFmCarrierKernel,
                                   DesignBlockFiltersAtRate};
  return calls;
}
