#include "model/StartValue.h"

#include <vector>

namespace {

// Filled while the program's static values are initialised, then only read.
std::vector<void (*)()>& StateResetEntries() {
  static std::vector<void (*)()> entries;
  return entries;
}

}  // namespace

void EnterStateReset(void (*restore)()) { StateResetEntries().push_back(restore); }

void RestoreEnteredStartValues() {
  for (void (*restore)() : StateResetEntries()) restore();
}
