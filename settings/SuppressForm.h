// The suppress gate settings window, shared by Suppress1 to Suppress8: the
// gate it edits is SuppressInstance. Besides the settings it holds the two
// envelope meters (the suppressed input's and the gate input's) that the
// run updates while it shows the gate being processed.
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TCGauge;
class TCheckBox;
class TMemo;

class TSuppressForm : public TForm {
 public:
  explicit TSuppressForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  void UpSuppressThreshUpDnClick(TObject* Sender, TUDBtnType Button);
  void DnSuppressThreshUpDnClick(TObject* Sender, TUDBtnType Button);
  void DnGateThreshUpDnClick(TObject* Sender, TUDBtnType Button);
  void SupprsGainUpDnClick(TObject* Sender, TUDBtnType Button);
  void SupprsInterval_UpDnClick(TObject* Sender, TUDBtnType Button);
  void GateIntervalUpDownClick(TObject* Sender, TUDBtnType Button);
  void RMSCheckBoxClick(TObject* Sender);

  TMemo* SupprsIntervalMemo = nullptr;
  TUpDown* SupprsInterval_UpDn = nullptr;
  TMemo* SupprsGainMemo = nullptr;
  TUpDown* SupprsGainUpDn = nullptr;
  TCheckBox* RMSCheckBox = nullptr;
  TMemo* LessThanSupprsMemo = nullptr;
  TUpDown* DnSuppressThreshUpDn = nullptr;
  TMemo* GreaterThanSupprsMemo = nullptr;
  TUpDown* UpSuppressThreshUpDn = nullptr;
  TMemo* GateIntervalMemo = nullptr;
  TUpDown* GateIntervalUpDown = nullptr;
  TMemo* LessThanGateMemo = nullptr;
  TUpDown* DnGateThreshUpDn = nullptr;

  // The envelope meters.
  TMemo* SupprsSignalMemo = nullptr;
  TCGauge* SuppressGauge = nullptr;
  TMemo* GateSignalMemo = nullptr;
  TCGauge* GateGauge = nullptr;

 private:
  void Reload();
};

extern TSuppressForm* SuppressForm;
