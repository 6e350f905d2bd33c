// The main window's frame-sync LED, which the multiplexed sources switch on
// when they find a frame mark and off when a group of frames is complete.
// The engine knows no window: the LED goes to the installed program windows
// (engine/ProgramWindows.h), and the engine keeps the state it last set,
// which a window shown later can read.
#pragma once

class SyncLedView {
 public:
  virtual ~SyncLedView() = default;
  virtual void SetSyncLed(bool on) = 0;
};

// Switches the LED (AbSyncLED) and remembers the state.
void SwitchSyncLed(bool on);
bool SyncLedOn();

// The LED off, as at program start; no view is told.
void ResetSyncLed();
