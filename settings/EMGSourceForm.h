// The settings window of the single-channel EMG source (SourceType 92): its
// gain and which sound input feeds it. Choosing the input rewrites the
// capture format, which a run takes when it starts.
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TMemo;
class TRadioButton;

class TEMGSourceForm : public TForm {
 public:
  explicit TEMGSourceForm(TComponent* Owner);

  // Reloads the gain and re-applies the stored input choice; a loaded design
  // reaches the window at its next show.
  void FormShow(TObject* Sender);
  void EMGGainUpDnClick(TObject* Sender, TUDBtnType Button);
  void MicRadioBtnClick(TObject* Sender);
  void LeftRadioBtnClick(TObject* Sender);
  void RightRadioBtnClick(TObject* Sender);

  TRadioButton* MicRadioBtn = nullptr;
  TRadioButton* LeftRadioBtn = nullptr;
  TRadioButton* RightRadioBtn = nullptr;
  TMemo* EMGMemo = nullptr;
  TUpDown* EMGGainUpDn = nullptr;

 private:
  // Selects one input's button and stores its channel and capture format.
  void ChooseInput(TRadioButton* button, std::int32_t channelSelect);
};

extern TEMGSourceForm* EMGSourceForm;
