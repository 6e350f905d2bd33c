// The processing steps' displays on the program's windows: the envelope
// meters of RewardForm and SuppressForm and the FrequencyMemo of the
// frequency counter windows.
#pragma once

#include "engine/ProcessingDisplays.h"

// The main window reports them through these; a window not created yet
// shows nothing.
ProcessingDisplays& ProcessingDisplaysOnWindows();
