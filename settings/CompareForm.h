// The comparator settings window, shared by Compare1 and Compare2: the
// block it edits is CompareInstance; it sets the comparison (three boxes
// of which at most one is checked) and the output level.
#pragma once

#include <array>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TMemo;
class TCheckBox;

class TCompareForm : public TForm {
 public:
  explicit TCompareForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  // The box of mode 1 ("A >= B"), 2 ("A <=  B") or 3 ("A = B") changed.
  void ModeBoxClick(int mode);
  void CompareGainUpDnClick(TObject* Sender, TUDBtnType Button);

  std::array<TCheckBox*, 3> ModeBox{};  // A_GT_B_CKBOX, A_LT_B_CKBOX, A_EQ_B_CKBOX
  TMemo* CompareOutputMemo = nullptr;
  TUpDown* CompareGainUpDn = nullptr;

 private:
  void Reload();
};

extern TCompareForm* CompareForm;
