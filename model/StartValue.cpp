#include "model/StartValue.h"

#include <vector>

namespace {

// Filled while the program's static values are initialised, then only read.
std::vector<void (*)(bool)>& StateResetEntries() {
  static std::vector<void (*)(bool)> entries;
  return entries;
}

// Filled while the program's static values are initialised, then only read.
std::vector<void (*)()>& RunStartResetEntries() {
  static std::vector<void (*)()> entries;
  return entries;
}

// Whether the first reset has kept the start values; set once, never cleared.
bool StartValuesKept = false;

}  // namespace

void EnterStateReset(void (*keepOrRestore)(bool keep)) {
  StateResetEntries().push_back(keepOrRestore);
}

void RestoreEnteredStartValues() {
  const bool keep = !StartValuesKept;
  for (void (*keepOrRestore)(bool) : StateResetEntries()) keepOrRestore(keep);
  StartValuesKept = true;
}

void EnterRunStartReset(void (*restore)()) { RunStartResetEntries().push_back(restore); }

void RestoreRunStartValues() {
  for (void (*restore)() : RunStartResetEntries()) restore();
}
