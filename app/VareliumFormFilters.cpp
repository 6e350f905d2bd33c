// The main window's filter commands: designed over the settings store.
#include "app/VareliumForm.h"
#include "engine/FilterSteps.h"
#include "engine/SignalTables.h"
#include "model/SourceFilters.h"

void TVareliumForm::ConfigureSourceFilters() { ::ConfigureSourceFilters(FmCarrierKernelTargets()); }
void TVareliumForm::DesignBlockFilters() { DesignBlockFiltersAtRate(); }
