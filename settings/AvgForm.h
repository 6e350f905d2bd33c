// The averager settings window, shared by Avg1 to Avg8: the block it edits
// is AvgInstance; it sets that block's band mode.
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TMemo;

class TAvgForm : public TForm {
 public:
  explicit TAvgForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  void Interval_UpDnClick(TObject* Sender, TUDBtnType Button);

  TMemo* IntervalMemo = nullptr;
  TUpDown* Interval_UpDn = nullptr;

 private:
  void Reload();
};

extern TAvgForm* AvgForm;
