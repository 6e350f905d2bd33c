// The processing steps' displays on the program's windows: the envelope
// meters of RewardForm and SuppressForm and the FrequencyMemo of the
// frequency counter windows.
#pragma once

// Installs them for the run; the windows must exist.
void InstallProcessingDisplays();
