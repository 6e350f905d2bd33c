// The voice cursor controller window. It turns two muscle or voice channels
// into pointer moves, clicks and keystrokes. In Facial and Voice a rise of
// channel 1's level captures 1024 samples of both levels, which are matched
// against the taught command templates (or handed to the vocabulary window
// while it teaches); in Code channel 1 is a Morse key whose characters steer
// the pointer (Cursor Mode) or are typed (Text Mode). The run feeds it every
// block while the window is shown; it acts only between START and STOP.
#pragma once

#include <cstdint>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "settings/CommandRecognition.h"
#include "settings/CursorControlsForm.h"
#include "settings/VoiceLevels.h"

class TAbLED;
class TButton;
class TMainMenu;
class TMemo;
class TMenuItem;
class TPanel;

inline constexpr float kCaptureOnLevelAtStart = 90.0f;

// The voice cursor's program-wide values, made with their start values.
struct VoiceCursorValues {
  // The level above which channel 1 starts a capture: 25 in Voice, else 90.
  float CaptureOnLevel = kCaptureOnLevelAtStart;
};
extern VoiceCursorValues VoiceCursorState;

class TVoiceCursorForm : public TCursorControlsForm {
 public:
  explicit TVoiceCursorForm(TComponent* Owner);

  // The run's feed: In1 and In2 hold count (BlockSize) samples. Does nothing
  // until START. Allocates nothing.
  void ProcessBlock(const float* In1, const float* In2, int count);
  // The feed's steps after the levels are known: capture and recognition,
  // or the Morse key, then the action step.
  void ProcessLevels(const float* s1, const float* s2, int count);

  // The keyer's steps that show texts or press keys.
  char DecodeMorseCharacter();
  void TypeMorseCharacter();
  void ResetMorseKeyer();

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void StartCursorBtnClick(TObject* Sender);
  void StopCursorBtnClick(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Voice_Cursor_Sens_UpDownClick(TObject* Sender, TUDBtnType Button);
  void VoiceCurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button);
  void VocabularyInput1Click(TObject* Sender);
  void Enable1Click(TObject* Sender);
  void Disable1Click(TObject* Sender);
  void Facial1Click(TObject* Sender);
  void Voice1Click(TObject* Sender);
  void Code1Click(TObject* Sender);
  void Tone1Click(TObject* Sender);
  void Raw1Click(TObject* Sender);

  TUpDown* Voice_Cursor_Sens_UpDown = nullptr;
  TMemo* Voice_Sen_Memo = nullptr;
  TUpDown* VoiceCurSpeed_UpDown = nullptr;
  TMemo* Voice_Speed_Memo = nullptr;
  TPanel* LearnPanel = nullptr;
  TPanel* FreezePanel = nullptr;
  TPanel* CommandPanel = nullptr;
  TPanel* ModePanel = nullptr;
  TMenuItem* Enable1 = nullptr;
  TMenuItem* Disable1 = nullptr;
  TMenuItem* Tone1 = nullptr;
  TMenuItem* Raw1 = nullptr;
  TMenuItem* Facial1 = nullptr;
  TMenuItem* Voice1 = nullptr;
  TMenuItem* Code1 = nullptr;

  std::uint8_t CursorRun = 0;
  std::uint8_t MouseEnabled = 0;
  VoiceLevelState Levels;  // EnvelopeState, LevelHistory, NoiseLevel
  std::uint8_t Capturing = 0;
  std::uint8_t CaptureDone = 0;
  std::int32_t CaptureCount = 0;
  float CaptureBuffer[2][kCaptureLength] = {};
  std::int32_t RecognisedCommand = 0;
  std::int64_t CommandDistance[kCommandCount] = {};
  std::int32_t CursorStep = 1;
  std::uint8_t NewCommand = 0;
  std::int32_t ClickCount = 0;
  std::int32_t KeyDownRun = 0;
  float KeyState[kMaxVoiceBlock + 1] = {};
  char LastCharacter = 0;
  std::uint8_t DecoderFrozen = 0;
  std::uint8_t FreezeCount = 0;

 private:
  void CaptureLevels(const float* s1, const float* s2, int count);
  void RecogniseCapture();
  void KeyMorse(const float* s1, int count);
  void ShowLearning(bool learning);
  void ReadCursorLetter(char c);
  void ActionStep();
  // The pointer and click part of a command (through the synthetic input).
  void MovePointer(int dx, int dy);
  void CountClicks(int clicks);
  void PressKey(std::uint8_t virtualKey);
  void TypeCharacter(char c);
  void StopCursor();

  // The key level of the last sample, carried into the next block.
  bool KeyLevelOn = false;
  // What LearnPanel shows: -1 not yet set by keying, 0 "DONE", 1 "LEARN".
  int LearnShown = -1;
  float S1[kMaxVoiceBlock] = {};
  float S2[kMaxVoiceBlock] = {};
};

extern TVoiceCursorForm* VoiceCursorForm;
