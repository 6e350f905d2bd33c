// Registration of the instrument components with the form resource loader.
#pragma once

// Registers TCGauge, TAbLED, TAbRockerSwitch, TAbToggleSwitch, TAbDial,
// TAbOpHourCounter and TAbClock; calling it again does nothing. The program
// calls it at start, before its first window is created.
void RegisterComponentsClasses();
