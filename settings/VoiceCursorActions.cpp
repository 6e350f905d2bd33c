// The voice cursor's action step: what the recognised command or Morse
// character does to the LEDs, the panels, the pointer, the left button and
// the keyboard.
#include "model/SettingsStore.h"
#include "platform/components/AbSwitches.h"
#include "platform/shell/synthetic_input.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/CharacterKeys.h"
#include "settings/MorseKeyer.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

enum class StepChange { Reset, Grow };

// One row per command 0 Stop .. 6 Double Click.
struct CommandRow {
  int Arrow;  // the arrow LED lit: 0 up, 1 down, 2 left, 3 right; -1 none
  bool UpDnGreen;
  bool LRGreen;
  int Dx, Dy;  // pointer move, in steps
  int Clicks;  // 1 Click, 2 Double Click
  StepChange Step;
};
// clang-format off
constexpr CommandRow kCommands[kCommandCount] = {
    {-1, false, false,  0,  0, 0, StepChange::Reset},  // Stop
    { 0, true,  false,  0, -1, 0, StepChange::Grow},   // Up
    { 1, true,  false,  0,  1, 0, StepChange::Grow},   // Down
    { 2, false, true,  -1,  0, 0, StepChange::Grow},   // Left
    { 3, false, true,   1,  0, 0, StepChange::Grow},   // Right
    {-1, false, false,  0,  0, 1, StepChange::Reset},  // Click
    {-1, false, false,  0,  0, 2, StepChange::Reset},  // Double Click
};
// clang-format on
// The texts of each command: for the vocabulary window's status, and for
// CommandPanel. Kept as strings, so showing one every block allocates nothing.
const AnsiString& StatusText(int command) {
  static const AnsiString texts[kCommandCount] = {
      "Command = Stop",  "Command = Up",    "Command = Down",        "Command = Left",
      "Command = Right", "Command = Click", "Command = Double Click"};
  return texts[command];
}
const AnsiString& PanelText(int command) {
  static const AnsiString texts[kCommandCount] = {"Stop",  "Up",    "Down",        "Left",
                                                  "Right", "Click", "Double Click"};
  return texts[command];
}

constexpr std::int32_t kIdleAfterClick = 7;
// The click count at which a Click (4) or Double Click (6) ends; the second
// click of a Double Click comes at 6.
constexpr std::int32_t kClickEnd[3] = {0, 4, 6};

constexpr std::uint8_t kCapsScan = 0x25;

// A left click: the button down, then up, with no pause between.
void ClickLeftButton() {
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

}  // namespace

void TVoiceCursorForm::ActionStep() {
  const bool vocabularyShown = VocabularyForm && VocabularyForm->Visible;
  if (VocabularyForm) VocabularyForm->StatusPanel->Font->Color = clBlue;
  if (Morse.MorseEntryMode != kMorseCursorMode) {
    TypeMorseCharacter();
    return;
  }
  TAbLED* const arrows[] = {AbUpLED, AbDownLED, AbLeftLED, AbRightLED};
  if (RecognisedCommand < 0 || RecognisedCommand >= kCommandCount) {
    // Idle after a click.
    AbClickLED->Checked = false;
    for (TAbLED* led : arrows) led->Checked = false;
    UpDnPanel->Color = clSkyBlue;
    LRPanel->Color = clSkyBlue;
    return;
  }
  const int command = RecognisedCommand;
  const CommandRow& row = kCommands[command];
  for (int a = 0; a < 4; ++a) arrows[a]->Checked = a == row.Arrow;
  UpDnPanel->Color = row.UpDnGreen ? clGreen : clSkyBlue;
  LRPanel->Color = row.LRGreen ? clGreen : clSkyBlue;
  if (row.Dx != 0 || row.Dy != 0) MovePointer(row.Dx * CursorStep, row.Dy * CursorStep);
  if (row.Clicks != 0) {
    AbClickLED->Checked = true;
    CountClicks(row.Clicks);
  }
  if (vocabularyShown) VocabularyForm->StatusPanel->Caption = StatusText(command);
  CommandPanel->Caption = PanelText(command);
  if (NewCommand) {
    CursorStep = row.Step == StepChange::Grow ? CursorStep + 1 : Settings.VoiceCursorSpeed;
    NewCommand = 0;
  }
}

void TVoiceCursorForm::MovePointer(int dx, int dy) {
  if (!MouseEnabled) return;
  POINT p{};
  if (GetCursorPos(&p)) SetCursorPos(p.x + dx, p.y + dy);
}

void TVoiceCursorForm::CountClicks(int clicks) {
  // Disabled, no click goes out; the count stays 0 and the LED stays lit.
  if (MouseEnabled && ClickCount == 0) {
    ClickLeftButton();
    ClickCount = 1;
  }
  if (ClickCount != 0) ++ClickCount;
  if (ClickCount == kClickEnd[clicks]) {
    if (clicks == 2 && MouseEnabled) ClickLeftButton();
    AbClickLED->Checked = false;
    RecognisedCommand = kIdleAfterClick;
    ClickCount = 0;
  }
}

void TVoiceCursorForm::PressKey(std::uint8_t virtualKey) {
  keybd_event(virtualKey, 0, 0, 0);
  keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0);
}

void TVoiceCursorForm::TypeCharacter(char c) {
  CharacterKey key;
  if (!KeyOfCharacter(c, key)) return;
  if (key.Shift) keybd_event(VK_SHIFT, 0, 0, 0);
  PressKey(key.VirtualKey);
  if (key.Shift) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
}

void TVoiceCursorForm::TypeMorseCharacter() {
  MorseKeyerState& s = Morse;
  if (s.MorseCharReady) {
    const auto c = static_cast<unsigned char>(LastCharacter);
    const bool printable = c > 32 && c < 128;
    if (printable && !s.MorseProsignShown)
      CommandPanel->Caption = AnsiString("Letter = ") + char(c);
    if (MouseEnabled && printable) TypeCharacter(char(c));
    s.MorseCharReady = 0;
  }
  // Caps Lock, space and backspace are keys like any other: "Disable"
  // sends none of them.
  if (s.CapsPending) {
    if (MouseEnabled) {
      keybd_event(VK_CAPITAL, kCapsScan, 0, 0);
      keybd_event(VK_CAPITAL, kCapsScan, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
    s.CapsPending = 0;
  }
  if (s.SpacePending) {
    if (MouseEnabled) PressKey(VK_SPACE);
    s.SpacePending = 0;
  }
  if (s.BackspacePending) {
    if (MouseEnabled) PressKey(VK_BACK);
    s.BackspacePending = 0;
  }
}
