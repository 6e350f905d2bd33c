#include "app/ProgramStart.h"

#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "resources/FormResources.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/BallForm.h"
#include "settings/CompareForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EMGSourceForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

void InitializeProgram() {
  Application->Initialize();
  platform::createProgramFolder();
  RegisterStandardClasses();
  RegisterComponentsClasses();
  RegisterFormResources();
}

void CreateProgramWindows() {
  Application->CreateForm(VareliumForm);
  Application->CreateForm(AvgForm);
  Application->CreateForm(BallForm);
  Application->CreateForm(BarsForm1);
  Application->CreateForm(BarsForm2);
  Application->CreateForm(BarsForm3);
  Application->CreateForm(BarsForm4);
  Application->CreateForm(BPForm);
  Application->CreateForm(CompareForm);
  Application->CreateForm(DesignForm);
  Application->CreateForm(EEGCursorForm);
  Application->CreateForm(EMGSourceForm);
  Application->CreateForm(EyeCursorForm);
  Application->CreateForm(FreqCntrForm1);
  Application->CreateForm(FreqCntrForm2);
  Application->CreateForm(GraphForm);
  Application->CreateForm(LPForm);
  Application->CreateForm(MidiForm);
  Application->CreateForm(MuxSourceForm);
  Application->CreateForm(NeuroServerForm);
  Application->CreateForm(RewardForm);
  Application->CreateForm(SpectrumForm1);
  Application->CreateForm(SpectrumForm2);
  Application->CreateForm(SpectrumForm3);
  Application->CreateForm(SpectrumForm4);
  Application->CreateForm(SuppressForm);
  Application->CreateForm(SoundForm);
  Application->CreateForm(SourceForm);
  Application->CreateForm(TestGenForm);
  Application->CreateForm(TimeLineForm1);
  Application->CreateForm(TimeLineForm2);
  Application->CreateForm(VocabularyForm);
  Application->CreateForm(VoiceCursorForm);
  Application->CreateForm(WaterfallForm1);
  Application->CreateForm(WaterfallForm2);
  Application->CreateForm(WaterfallForm3);
  Application->CreateForm(WaterfallForm4);
}

int RunProgram() {
  try {
    InitializeProgram();
    CreateProgramWindows();
    Sleep(500);
    Application->Run();
  } catch (...) {
    Application->HandleException(nullptr);
  }
  return 0;
}
