/*
 * Answers visibility queries and routes meter readings to gauges and memos on two settings
 * windows, reading the global window pointers afresh on each call, so the windows may be created
 * after this object.
 */
#include "app/ProcessingDisplaysOnWindows.h"

#include "settings/GateMeterView.h"
#include "settings/RewardForm.h"
#include "settings/SuppressForm.h"

namespace {

class WindowDisplays final : public ProcessingDisplays {
 public:
  bool GateWindowVisible(GateWindow window) override {
    // Any value other than Reward selects SuppressForm; the casts give both branches the one type
    // the conditional operator needs.
    TForm* form = window == GateWindow::Reward ? static_cast<TForm*>(RewardForm)
                                               : static_cast<TForm*>(SuppressForm);
    return form != nullptr && form->Visible;
  }

  void ShowGateMeter(GateMeter meter, const MeterReading& reading) override {
    switch (meter) {
      case GateMeter::Reward:
        if (RewardForm)
          ShowGateMeterReading(RewardForm->RewardGauge, RewardForm->SignalMemo, reading);
        break;
      case GateMeter::Suppress:
        if (SuppressForm)
          ShowGateMeterReading(SuppressForm->SuppressGauge, SuppressForm->SupprsSignalMemo,
                               reading);
        break;
      // Gate has no window of its own: its gauge and memo sit on SuppressForm.
      case GateMeter::Gate:
        if (SuppressForm)
          ShowGateMeterReading(SuppressForm->GateGauge, SuppressForm->GateSignalMemo, reading);
        break;
    }
  }
};

WindowDisplays Displays;

}  // namespace

ProcessingDisplays& ProcessingDisplaysOnWindows() { return Displays; }
