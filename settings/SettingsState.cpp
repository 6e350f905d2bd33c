#include "settings/SettingsState.h"

#include "model/StartValue.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/BallForm.h"
#include "settings/CompareForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EMGSourceForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/EyeDetectorState.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MorseKeyer.h"
#include "settings/MuxSourceForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

void ResetSettingsWindows() {
  AvgForm = nullptr;
  BPForm = nullptr;
  BallForm = nullptr;
  CompareForm = nullptr;
  EEGCursorForm = nullptr;
  EMGSourceForm = nullptr;
  EyeCursorForm = nullptr;
  LPForm = nullptr;
  MidiForm = nullptr;
  MuxSourceForm = nullptr;
  NeuroServerForm = nullptr;
  RewardForm = nullptr;
  SoundForm = nullptr;
  SourceForm = nullptr;
  SuppressForm = nullptr;
  TestGenForm = nullptr;
  VocabularyForm = nullptr;
  VoiceCursorForm = nullptr;
}

void ResetFeedbackState() {
  RestoreStartValue(EyeDetectorState);
  RestoreStartValue(Morse);
  VocabularyLearning = 0;
  CaptureOnLevel = kCaptureOnLevelAtStart;
}
