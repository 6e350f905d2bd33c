// Spectrum display windows of the FFT1 to FFT4 blocks.
// The windows of the family share one implementation and differ in their
// number, their resource and their size.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TSpectrumForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TSpectrumForm(TComponent* Owner, const char* resourceName, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

class TSpectrumForm1 final : public TSpectrumForm {
 public:
  explicit TSpectrumForm1(TComponent* Owner);
};

class TSpectrumForm2 final : public TSpectrumForm {
 public:
  explicit TSpectrumForm2(TComponent* Owner);
};

class TSpectrumForm3 final : public TSpectrumForm {
 public:
  explicit TSpectrumForm3(TComponent* Owner);
};

class TSpectrumForm4 final : public TSpectrumForm {
 public:
  explicit TSpectrumForm4(TComponent* Owner);
};

extern TSpectrumForm1* SpectrumForm1;
extern TSpectrumForm2* SpectrumForm2;
extern TSpectrumForm3* SpectrumForm3;
extern TSpectrumForm4* SpectrumForm4;
