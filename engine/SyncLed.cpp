/*
 * Stores the LED state before telling the windows, so SyncLedOn is already current during their
 * SetSyncLed.
 */
#include "engine/SyncLed.h"

#include "engine/ProgramWindows.h"

namespace {

bool LedOn = false;

}  // namespace

void SwitchSyncLed(bool on) {
  LedOn = on;
  InstalledWindows().SetSyncLed(on);
}

bool SyncLedOn() { return LedOn; }

void ResetSyncLed() { LedOn = false; }
