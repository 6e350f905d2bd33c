/*
 * Keeps a borrowed pointer to the windows and substitutes the quiet ones for null, so installing
 * null also empties the feeds.
 */
#include "engine/ProgramWindows.h"

namespace {

QuietProgramWindows Quiet;
ProgramWindows* Installed = nullptr;

}  // namespace

void InstallProgramWindows(ProgramWindows* windows) {
  Installed = windows;
  InstallFeeds(InstalledWindows().FeedRows());
}

void ResetProgramWindows() {
  InstallProgramWindows(nullptr);
  SetStandInFeedOperation(nullptr);
}

ProgramWindows& InstalledWindows() { return Installed != nullptr ? *Installed : Quiet; }
