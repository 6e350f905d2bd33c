// The low-pass filter settings window, shared by LP1 to LP4: the block it
// edits is LPInstance. A corner change redesigns that block's section.
#pragma once

#include <memory>

#include "platform/vcl/Forms.h"
#include "settings/TypedFrequencyField.h"

class TMemo;
class TScrollBar;

class TLPForm : public TForm {
 public:
  explicit TLPForm(TComponent* Owner);

  void FormShow(TObject* Sender);
  // The show handling's reload without the window's rescaling, after a
  // design load.
  void RefreshSettings();

  void LPFreqScrollBarChange(TObject* Sender);

  TMemo* LPFreqDisp = nullptr;
  TScrollBar* LPFreqScrollBar = nullptr;
  std::unique_ptr<TypedFrequencyField> LPFreqField;

 private:
  void Reload();
  void DesignSection();
};

extern TLPForm* LPForm;
