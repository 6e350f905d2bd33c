// The main window's filter commands: designed over the settings store. The
// calls are also recorded, so the start-up and command sequences can be
// checked.
#include "app/CallLog.h"
#include "app/VareliumForm.h"
#include "model/SourceFilters.h"
#include "engine/SignalTables.h"

void TVareliumForm::ConfigureSourceFilters() {
  app::LogCall("ConfigureSourceFilters");
  ::ConfigureSourceFilters(FmCarrierKernelTargets());
}
void TVareliumForm::DesignBlockFilters() {
  app::LogCall("DesignBlockFilters");
  ::DesignBlockFilters();
}

