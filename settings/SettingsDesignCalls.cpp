/*
 * Supplies the default design table, a function-local static returned by reference, so a replaced
 * entry stays in force for later callers.
 */
#include "settings/SettingsDesignCalls.h"

#include "dsp/IirDesign.h"
#include "engine/FilterSteps.h"
#include "engine/SignalTables.h"
#include "model/SourceFilters.h"

namespace {

// Picks the kernel that belongs to n, which must be a valid 0-based carrier index.
void DesignProgramCarrierKernel(int n, float fLow, float fHigh) {
  DesignFmCarrierKernel(FmCarrierKernelTargets()[static_cast<std::size_t>(n)], fLow, fHigh);
}

}  // namespace

SettingsDesignCalls& SettingsDesign() {
  static SettingsDesignCalls calls{DesignIirFilter, DesignProgramCarrierKernel,
                                   DesignBlockFiltersAtRate};
  return calls;
}
