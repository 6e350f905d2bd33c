// The envelope meters of the gate settings windows: a vertical bar gauge and
// its read-out, which the run updates while the window shows the gate being
// processed.
#pragma once

#include "engine/ProcessingDisplays.h"

class TCGauge;
class TMemo;

// Gauge progress and colour (clRed, clGreen or clYellow) and the read-out's
// whole text from the reading.
void ShowGateMeterReading(TCGauge* gauge, TMemo* memo, const MeterReading& reading);
