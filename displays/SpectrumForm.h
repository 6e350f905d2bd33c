// Spectrum display windows of the FFT1 to FFT4 blocks.
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its place among the settings and its
// feed.
// The window exists from program start with its caption and size; its
// controls and behaviour come with the work on the window itself.
#pragma once

#include "displays/NumberedForm.h"
#include "platform/vcl/Forms.h"

class TSpectrumForm : public TForm {
 public:
  // Index: the window's number within the family, 1..4.
  TSpectrumForm(TComponent* Owner, int index);

  const int Index;

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;
};

using TSpectrumForm1 = TNumberedForm<TSpectrumForm, 1>;
using TSpectrumForm2 = TNumberedForm<TSpectrumForm, 2>;
using TSpectrumForm3 = TNumberedForm<TSpectrumForm, 3>;
using TSpectrumForm4 = TNumberedForm<TSpectrumForm, 4>;

extern TSpectrumForm1* SpectrumForm1;
extern TSpectrumForm2* SpectrumForm2;
extern TSpectrumForm3* SpectrumForm3;
extern TSpectrumForm4* SpectrumForm4;
