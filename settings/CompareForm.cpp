/*
 * Edits the comparator block that Settings.CompareInstance selects. Reload copies the block into
 * the controls and then runs their handlers, which write the same block, so display and settings
 * agree afterwards.
 */
#include "settings/CompareForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/FixedText.h"

TCompareForm* CompareForm = nullptr;

namespace {

constexpr const char* kModeBoxNames[3] = {"A_GT_B_CKBOX", "A_LT_B_CKBOX", "A_EQ_B_CKBOX"};

// Looked up afresh on each call, so a changed CompareInstance takes effect without any copy to
// update.
CompareSettings& Comparator() { return Settings.Compare[Settings.CompareInstance]; }

}  // namespace

TCompareForm::TCompareForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(CompareGainUpDnClick);
  VARELIUM_BIND(CompareOutputMemo);
  VARELIUM_BIND(CompareGainUpDn);
  for (int i = 0; i < 3; ++i) {
    const std::string name = kModeBoxNames[i];
    Bind(name + "Click", TNotifyEvent([this, i](TObject*) { ModeBoxClick(i + 1); }));
    BindComponent(name, ModeBox[i]);
  }
  LoadFormResource("TCompareForm");
}

void TCompareForm::FormShow(TObject*) { Reload(); }

void TCompareForm::RefreshSettings() { Reload(); }

void TCompareForm::Reload() {
  Caption = "Compare Signals " + std::to_string(Settings.CompareInstance);
  const std::int32_t mode = Comparator().Mode;
  if (mode >= 1 && mode <= 3) {
    ModeBox[mode - 1]->Checked = true;  // runs the box's handling when it changes
    // Called directly as well, because a box that was already checked does not change and so runs
    // no handling of its own.
    ModeBoxClick(mode);
  }
  CompareOutputMemo->Text = WholeText(Comparator().Level);
  CompareGainUpDn->Position = TruncToInt(Comparator().Level);
  // Stores the control's whole-number position back as the level, so a loaded level of 12.7
  // becomes 12 and the memo shows the stored value.
  CompareGainUpDnClick(CompareGainUpDn, btNext);
}

void TCompareForm::ModeBoxClick(int mode) {
  // A box that was unchecked leaves the mode as it was; unchecking the
  // others re-enters here for each and changes nothing.
  if (!ModeBox[mode - 1]->Checked) return;
  for (int i = 0; i < 3; ++i)
    if (i != mode - 1) ModeBox[i]->Checked = false;
  Comparator().Mode = mode;
}

void TCompareForm::CompareGainUpDnClick(TObject*, TUDBtnType) {
  const int level = CompareGainUpDn->Position;
  Comparator().Level = static_cast<float>(level);
  CompareOutputMemo->Text = std::to_string(level);
}
