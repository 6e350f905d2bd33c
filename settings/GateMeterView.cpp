/*
 * Copies a finished meter reading to its controls; either control may be null and is then skipped.
 */
#include "settings/GateMeterView.h"

#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"

namespace {

TColor ColourOf(MeterColor color) {
  switch (color) {
    case MeterColor::Red:
      return clRed;
    case MeterColor::Green:
      return clGreen;
    case MeterColor::Yellow:
      break;
  }
  // Yellow leaves the switch to arrive here, as would any value outside the enumeration.
  return clYellow;
}

}  // namespace

void ShowGateMeterReading(TCGauge* gauge, TMemo* memo, const MeterReading& reading) {
  if (gauge != nullptr) {
    gauge->Progress = reading.Progress;
    gauge->ForeColor = ColourOf(reading.Color);
  }
  if (memo != nullptr) memo->Text = reading.Text;
}
