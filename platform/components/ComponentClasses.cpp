/*
 * Ties each component's class name, as the form loader looks it up, to its C++ type, with a static
 * flag that makes every call after the first return before registering anything twice.
 */
#include "platform/components/ComponentClasses.h"

#include "platform/components/AbCounters.h"
#include "platform/components/AbDial.h"
#include "platform/components/AbSwitches.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/FormResource.h"

void RegisterComponentsClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterComponentClass<TCGauge>("TCGauge");
  RegisterComponentClass<TAbLED>("TAbLED");
  RegisterComponentClass<TAbRockerSwitch>("TAbRockerSwitch");
  RegisterComponentClass<TAbToggleSwitch>("TAbToggleSwitch");
  RegisterComponentClass<TAbDial>("TAbDial");
  RegisterComponentClass<TAbOpHourCounter>("TAbOpHourCounter");
  RegisterComponentClass<TAbClock>("TAbClock");
}
