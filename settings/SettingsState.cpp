/*
 * Resets the controllers: two state objects through RestoreStartValue, the teaching flag and
 * capture level by plain assignment.
 */
#include "settings/SettingsState.h"

#include "model/StartValue.h"
#include "settings/EyeDetectorState.h"
#include "settings/MorseKeyer.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

void ResetFeedbackState() {
  RestoreStartValue(EyeDetectorState);
  RestoreStartValue(Morse);
  VocabularyLearning = 0;
  CaptureOnLevel = kCaptureOnLevelAtStart;
}
