/*
 * Keeps one borrowed pointer to the displays, null until one is set.
 */
#include "engine/ProcessingDisplays.h"

namespace {

ProcessingDisplays* Installed = nullptr;

}  // namespace

void SetProcessingDisplays(ProcessingDisplays* displays) { Installed = displays; }

ProcessingDisplays* GetProcessingDisplays() { return Installed; }
