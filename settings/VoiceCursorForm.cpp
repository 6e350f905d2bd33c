/*
 * Turns blocks of two input channels into cursor commands. ProcessBlock computes the levels and
 * ProcessLevels sends them one of two ways: Facial and Voice fill CaptureBuffer over several
 * blocks and match it when full, while Code runs channel 1 through the Morse keyer sample by
 * sample. Both ways report through RecognisedCommand and NewCommand before ActionStep runs.
 * FormShow resets the state and leaves the feed shut until START; the type, tone and sensitivity
 * handlers write to Settings, which the feed reads again on every block.
 */
#include "settings/VoiceCursorForm.h"

#include <algorithm>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/MorseKeyer.h"
#include "settings/VocabularyForm.h"

TVoiceCursorForm* VoiceCursorForm = nullptr;
VoiceCursorValues VoiceCursorState;
template const bool EnteredInStateReset<VoiceCursorState>;

namespace {

// Voice levels are linear and the others logarithmic, so the triggers are on different scales: 90
// is reached when envelope times sensitivity is about 2 (300 * log10(2) is 90.3), before the noise
// level is taken off.
constexpr float kVoiceTrigger = 25.0f;
constexpr float kOtherTrigger = 90.0f;
// The Facial threshold of a capture being recognised (teaching uses 100).
constexpr float kFacialCaptureThreshold = 50.0f;
// The Morse key level: on above 45, off below 25, kept in between.
constexpr float kKeyOnLevel = 45.0f;
constexpr float kKeyOffLevel = 25.0f;
// More key-level samples in a row than this send the keyer back to learning.
constexpr std::int32_t kKeyHeldReset = 800;
// Blocks the decoder stays frozen after R.
constexpr int kFreezeBlocks = 54;

}  // namespace

TVoiceCursorForm::TVoiceCursorForm(TComponent* Owner) : TCursorControlsForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(StartCursorBtnClick);
  VARELIUM_BIND_HANDLER(StopCursorBtnClick);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND_HANDLER(Voice_Cursor_Sens_UpDownClick);
  VARELIUM_BIND_HANDLER(VoiceCurSpeed_UpDownClick);
  VARELIUM_BIND_HANDLER(VocabularyInput1Click);
  VARELIUM_BIND_HANDLER(Enable1Click);
  VARELIUM_BIND_HANDLER(Disable1Click);
  VARELIUM_BIND_HANDLER(Facial1Click);
  VARELIUM_BIND_HANDLER(Voice1Click);
  VARELIUM_BIND_HANDLER(Code1Click);
  VARELIUM_BIND_HANDLER(Tone1Click);
  VARELIUM_BIND_HANDLER(Raw1Click);
  VARELIUM_BIND(Voice_Cursor_Sens_UpDown);
  VARELIUM_BIND(Voice_Sen_Memo);
  VARELIUM_BIND(VoiceCurSpeed_UpDown);
  VARELIUM_BIND(Voice_Speed_Memo);
  VARELIUM_BIND(LearnPanel);
  VARELIUM_BIND(FreezePanel);
  VARELIUM_BIND(CommandPanel);
  VARELIUM_BIND(ModePanel);
  VARELIUM_BIND(Enable1);
  VARELIUM_BIND(Disable1);
  VARELIUM_BIND(Tone1);
  VARELIUM_BIND(Raw1);
  VARELIUM_BIND(Facial1);
  VARELIUM_BIND(Voice1);
  VARELIUM_BIND(Code1);
  LoadFormResource("TVoiceCursorForm");
}

// --- Window handlers --------------------------------------------------------------

void TVoiceCursorForm::FormShow(TObject* Sender) {
  StopCursor();
  Capturing = CaptureDone = 0;
  CaptureCount = ClickCount = 0;
  ClearVoiceLevels(Levels);
  DecoderFrozen = 0;
  FreezeCount = 0;
  CursorStep = Settings.VoiceCursorSpeed;
  StartMorseKeyer();
  ModePanel->Caption = "Cursor Mode";
  LastCharacter = 0;
  KeyDownRun = 0;
  Voice_Cursor_Sens_UpDown->Position = TruncToInt(Settings.VoiceCursorSensitivity);
  // The handler copies the control's position back into Settings, so the position has to be set
  // first; a stored sensitivity of 12.5 is 12 from here on.
  Voice_Cursor_Sens_UpDownClick(Voice_Cursor_Sens_UpDown, btNext);
  VoiceCurSpeed_UpDown->Position = Settings.VoiceCursorSpeed;
  VoiceCurSpeed_UpDownClick(VoiceCurSpeed_UpDown, btNext);
  TMenuItem* const types[] = {Facial1, Voice1, Code1};
  // The type constant is the index, so the order of the array must follow the values of the
  // constants.
  for (int t = kEmgFacial; t <= kEmgCode; ++t) types[t]->Checked = Settings.VoiceCursorEmgType == t;
  Tone1->Checked = Settings.VoiceCursorToneMode == 1;
  Raw1->Checked = Settings.VoiceCursorToneMode == 0;
  Disable1Click(Disable1);
  ResetMorseKeyer();
}

void TVoiceCursorForm::StopCursor() {
  CursorRun = 0;
  AbRunLED->Checked = false;
}

void TVoiceCursorForm::FormClose(TObject* Sender, TCloseAction& Action) { StopCursor(); }

void TVoiceCursorForm::StartCursorBtnClick(TObject* Sender) {
  CursorRun = 1;
  AbRunLED->Checked = true;
  CaptureCount = 0;
}

void TVoiceCursorForm::StopCursorBtnClick(TObject* Sender) { StopCursor(); }

void TVoiceCursorForm::Exit1Click(TObject* Sender) {
  StopCursor();
  Visible = false;
}

void TVoiceCursorForm::Voice_Cursor_Sens_UpDownClick(TObject* Sender, TUDBtnType Button) {
  Settings.VoiceCursorSensitivity = static_cast<float>(Voice_Cursor_Sens_UpDown->Position);
  Voice_Sen_Memo->Text = FloatToStr(Settings.VoiceCursorSensitivity);
}

void TVoiceCursorForm::VoiceCurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button) {
  Settings.VoiceCursorSpeed = VoiceCurSpeed_UpDown->Position;
  Voice_Speed_Memo->Text = IntToStr(Settings.VoiceCursorSpeed);
  CursorStep = Settings.VoiceCursorSpeed;
}

void TVoiceCursorForm::VocabularyInput1Click(TObject* Sender) {
  if (VocabularyForm) VocabularyForm->Visible = true;
}

void TVoiceCursorForm::Enable1Click(TObject* Sender) {
  Enable1->Checked = true;
  Disable1->Checked = false;
  MouseEnabled = 1;
  CursorStep = Settings.VoiceCursorSpeed;
  ClickCount = 0;
}

// Only the flag and the check marks change: ProcessBlock does not test MouseEnabled, so levels,
// captures and recognition go on while it is 0.
void TVoiceCursorForm::Disable1Click(TObject* Sender) {
  Enable1->Checked = false;
  Disable1->Checked = true;
  MouseEnabled = 0;
}

void TVoiceCursorForm::Facial1Click(TObject* Sender) {
  Facial1->Checked = true;
  Voice1->Checked = Code1->Checked = false;
  Settings.VoiceCursorEmgType = kEmgFacial;
}

void TVoiceCursorForm::Voice1Click(TObject* Sender) {
  Voice1->Checked = true;
  Facial1->Checked = Code1->Checked = false;
  Settings.VoiceCursorEmgType = kEmgVoice;
}

void TVoiceCursorForm::Code1Click(TObject* Sender) {
  Code1->Checked = true;
  Facial1->Checked = Voice1->Checked = false;
  Settings.VoiceCursorEmgType = kEmgCode;
  // Code hands no capture to the vocabulary: a teaching in progress ends
  // without storing a template.
  VocabularyLearning = 0;
}

void TVoiceCursorForm::Tone1Click(TObject* Sender) {
  Tone1->Checked = true;
  Raw1->Checked = false;
  Settings.VoiceCursorToneMode = 1;
}

void TVoiceCursorForm::Raw1Click(TObject* Sender) {
  Raw1->Checked = true;
  Tone1->Checked = false;
  Settings.VoiceCursorToneMode = 0;
}

// --- The feed -------------------------------------------------------------------------

void TVoiceCursorForm::ProcessBlock(const float* In1, const float* In2, int count) {
  if (!CursorRun) return;
  // S1 and S2 hold kMaxVoiceBlock samples, so a longer block is cut: of 300 samples the last 44
  // are dropped.
  count = std::clamp(count, 0, kMaxVoiceBlock);
  const std::int32_t type = Settings.VoiceCursorEmgType;
  const VoiceLevelSettings settings{Settings.VoiceCursorSensitivity,
                                    Settings.VoiceCursorToneMode == 1, type != kEmgVoice};
  ComputeVoiceLevels(Levels, settings, In1, In2, count, S1, S2);
  ProcessLevels(S1, S2, count);
}

void TVoiceCursorForm::ProcessLevels(const float* s1, const float* s2, int count) {
  count = std::clamp(count, 0, kMaxVoiceBlock);
  const std::int32_t type = Settings.VoiceCursorEmgType;
  VoiceCursorState.CaptureOnLevel = type == kEmgVoice ? kVoiceTrigger : kOtherTrigger;
  if (type == kEmgCode) {
    // Code has no capture to wait for: a block with samples counts as done at once, and an empty
    // one runs neither the keyer nor the action.
    if (count > 0) CaptureDone = 1;
  } else {
    CaptureLevels(s1, s2, count);
  }
  if (!CaptureDone) return;
  if (type == kEmgCode) {
    KeyMorse(s1, count);
    ActionStep();
  } else if (VocabularyLearning && VocabularyForm) {
    VocabularyForm->AddCapture(CaptureBuffer[0], CaptureBuffer[1]);
  } else {
    RecogniseCapture();
  }
  CaptureDone = 0;
  CaptureCount = 0;
}

// Capturing outlives the call, so a capture goes on after the level falls back, until the buffer
// is full. The sample after the last stored one ends it: with blocks of 256 and a trigger on a
// block's first sample, four blocks fill the 1024 places and the fifth sets CaptureDone.
void TVoiceCursorForm::CaptureLevels(const float* s1, const float* s2, int count) {
  for (int i = 0; i < count; ++i) {
    if (s1[i] > VoiceCursorState.CaptureOnLevel) Capturing = 1;
    if (!Capturing) continue;
    if (CaptureCount < kCaptureLength) {
      CaptureBuffer[0][CaptureCount] = s1[i];
      CaptureBuffer[1][CaptureCount] = s2[i];
      ++CaptureCount;
    } else {
      // CaptureCount stays full until ProcessLevels clears it, so a level still above the trigger
      // lands here again and a new capture starts with the next block at the earliest.
      Capturing = 0;
      CaptureDone = 1;
    }
  }
}

// Shapes CaptureBuffer in place, so the drawing and the distances both use the shaped capture.
// ProcessLevels sends Code to the keyer, so the else branch means Voice.
void TVoiceCursorForm::RecogniseCapture() {
  for (auto& channel : CaptureBuffer) {
    if (Settings.VoiceCursorEmgType == kEmgFacial)
      ThresholdCapture(channel, kCaptureLength, kFacialCaptureThreshold);
    else
      ScaleCaptureToPeak(channel, kCaptureLength);
  }
  NewCommand = 1;
  if (VocabularyForm && VocabularyForm->Visible)
    VocabularyForm->DrawEnvelope(CaptureBuffer[0], CaptureBuffer[1], Levels.NoiseLevel[0]);
  CommandDistances(CaptureBuffer[0], Settings.VocabularyUser, CommandDistance);
  RecognisedCommand = NearestCommand(CommandDistance);
  ActionStep();
}

// --- Code: the Morse key ---------------------------------------------------------------

void TVoiceCursorForm::KeyMorse(const float* s1, int count) {
  if (DecoderFrozen) {
    // The 55th frozen block ends the freeze but is dropped like the others, so keying resumes with
    // the block after it. FreezeCount has 8 bits: kFreezeBlocks must stay below 255 or the freeze
    // would not end.
    if (++FreezeCount > kFreezeBlocks) {
      DecoderFrozen = 0;
      FreezePanel->Caption = "Off";
      FreezePanel->Color = clGreen;
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Between the two limits the key keeps its state, so a wavering level does not chop a mark:
    // levels 50, 30, 20, 30 give on, on, off, off.
    if (s1[i] > kKeyOnLevel)
      KeyLevelOn = true;
    else if (s1[i] < kKeyOffLevel)
      KeyLevelOn = false;
    KeyDownRun = KeyLevelOn ? KeyDownRun + 1 : 0;
    const std::int32_t key = DebounceMorseKey(KeyLevelOn);
    KeyState[i] = static_cast<float>(key);
    if (Morse.MorseLearning) {
      ShowLearning(true);
      LearnMorseTiming(key);
    } else {
      ShowLearning(false);
      ClassifyMorseMark(key);
      LastCharacter = DecodeMorseCharacter();
      // The letter is read before the flag is cleared, so it acts once; in another entry mode the
      // flag stays set here.
      if (Morse.MorseCharReady && Morse.MorseEntryMode == kMorseCursorMode) {
        ReadCursorLetter(LastCharacter);
        Morse.MorseCharReady = 0;
      }
    }
    WatchMorseLetterGap();
  }
  if (VocabularyForm && VocabularyForm->Visible)
    VocabularyForm->DrawEnvelope(KeyState, s1, Levels.NoiseLevel[0]);
  // Tested after the loop, so only a run that lasts to the block's end counts. A key held through
  // blocks of 256 reaches 768 after three and causes the reset after the fourth, at 1024.
  if (KeyDownRun > kKeyHeldReset) {
    ResetMorseKeyer();
    KeyDownRun = 0;
  }
}

// Called for every keyed sample, so it touches the panel only on a change. LearnShown starts at
// -1, which equals neither state, so the first call sets the panel.
void TVoiceCursorForm::ShowLearning(bool learning) {
  if (LearnShown == int(learning)) return;
  LearnShown = learning;
  LearnPanel->Caption = learning ? "LEARN" : "DONE";
  LearnPanel->Color = learning ? clRed : clGreen;
  LearnPanel->Font->Color = clYellow;
}

char TVoiceCursorForm::DecodeMorseCharacter() {
  MorseDecodeTexts texts;
  const char c = DecodeMorseStep(texts);
  if (texts.Command) CommandPanel->Caption = texts.Command;
  if (texts.Mode) ModePanel->Caption = texts.Mode;
  return c;
}

void TVoiceCursorForm::ResetMorseKeyer() { ResetMorseKeyerState(); }

// A letter outside the table, other than R, changes nothing. M sets command 2 and raises
// NewCommand; S and O set 5 and 6 but leave NewCommand as it is.
void TVoiceCursorForm::ReadCursorLetter(char c) {
  struct CursorLetter {
    char Letter;
    std::int32_t Command;
    bool New;
  };
  static constexpr CursorLetter kLetters[] = {
      {'E', 0, true}, {'T', 0, true}, {'I', 1, true},  {'M', 2, true},
      {'A', 3, true}, {'N', 4, true}, {'S', 5, false}, {'O', 6, false},
  };
  if (c == 'R') {
    // The rest of the block that brought R is still decoded, so another R can arrive while frozen;
    // it does not restart the count.
    if (!DecoderFrozen) {
      DecoderFrozen = 1;
      FreezePanel->Caption = "On";
      FreezePanel->Color = clRed;
      FreezeCount = 0;
    }
    return;
  }
  for (const CursorLetter& letter : kLetters) {
    if (letter.Letter != c) continue;
    RecognisedCommand = letter.Command;
    if (letter.New) NewCommand = 1;
    return;
  }
}
