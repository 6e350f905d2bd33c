#include "engine/SyncLed.h"

namespace {

SyncLedView* InstalledView = nullptr;
bool LedOn = false;

}  // namespace

void InstallSyncLedView(SyncLedView* view) { InstalledView = view; }

void SwitchSyncLed(bool on) {
  LedOn = on;
  if (InstalledView != nullptr) InstalledView->SetSyncLed(on);
}

bool SyncLedOn() { return LedOn; }
