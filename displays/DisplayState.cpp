#include "displays/DisplayState.h"

#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"

void ResetDisplayWindows() {
  TimeLineForm1 = nullptr;
  TimeLineForm2 = nullptr;
  SpectrumForm1 = nullptr;
  SpectrumForm2 = nullptr;
  SpectrumForm3 = nullptr;
  SpectrumForm4 = nullptr;
  GraphForm = nullptr;
  FreqCntrForm1 = nullptr;
  FreqCntrForm2 = nullptr;
  BarsForm1 = nullptr;
  BarsForm2 = nullptr;
  BarsForm3 = nullptr;
  BarsForm4 = nullptr;
  WaterfallForm1 = nullptr;
  WaterfallForm2 = nullptr;
  WaterfallForm3 = nullptr;
  WaterfallForm4 = nullptr;
  for (TRect* rect : {&Scope1SourceRect, &Scope1DestRect, &Scope2SourceRect, &Scope2DestRect})
    *rect = TRect(0, 0, 0, 0);
}
