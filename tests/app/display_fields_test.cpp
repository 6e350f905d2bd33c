// Fields of the program's windows as a user types into them: a field that
// only shows a value takes no typing, and its up-down goes on from the value
// shown; a field whose typed value a window reads still takes it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/WindowRegistry.h"
#include "displays/TimeLineForm.h"
#include "model/SettingsStore.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/LPForm.h"
#include "settings/SoundForm.h"
#include "settings/TestGenForm.h"

namespace {

using DisplayFieldsTest = ProgramTest;

QTextEdit* EditOf(TMemo* memo) { return static_cast<QTextEdit*>(memo->GetHandle()); }

void Key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(to, &event);
  }
}

// Clicks into the field, selects all of it, types `text` and presses Enter,
// key by key as the keyboard sends them.
void TypeOver(TMemo* memo, const char* text) {
  QTextEdit* edit = EditOf(memo);
  const QPointF at(4, 4);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, edit->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &event);
  }
  Key(edit, Qt::Key_A, Qt::ControlModifier);
  for (const char* c = text; *c != '\0'; ++c) Key(edit, *c, Qt::NoModifier, QString(QChar(*c)));
  Key(edit, Qt::Key_Return, Qt::NoModifier, "\r");
}

template <typename T>
T* Named(TForm* window, const char* name) {
  auto* found = dynamic_cast<T*>(window->FindComponent(name));
  EXPECT_NE(found, nullptr) << window->Name << "." << name;
  return found;
}

// The fields a window reads what is typed into: the carrier, frequency and
// corner fields and the NeuroServer address.
const std::set<std::string> kTypedFields = {"SourceForm.Chan1FreqDisp",
                                            "SourceForm.Chan2FreqDisp",
                                            "SourceForm.Chan3FreqDisp",
                                            "SourceForm.Chan4FreqDisp",
                                            "TestGenForm.Chan1FreqDisp",
                                            "TestGenForm.Chan2FreqDisp",
                                            "TestGenForm.Chan3FreqDisp",
                                            "TestGenForm.Chan4FreqDisp",
                                            "LPForm.LPFreqDisp",
                                            "BPForm.BPFreqLoDisp",
                                            "BPForm.BPFreqHiDisp",
                                            "SoundForm.FreqMemo1A",
                                            "SoundForm.FreqMemo1B",
                                            "SoundForm.FreqMemo2A",
                                            "SoundForm.FreqMemo2B",
                                            "NeuroServerForm.RemoteHostMemo",
                                            "NeuroServerForm.RemotePortMemo"};

// Every field of every window: those a window reads take typing, all others
// show the same text after a user typed into them.
TEST_F(DisplayFieldsTest, EveryFieldNoWindowReadsTakesNoTyping) {
  std::set<std::string> typedSeen;
  int readOnly = 0;
  for (const WindowRow& row : WindowRegistry()) {
    TForm* window = row.Form();
    std::vector<TMemo*> memos;
    for (TComponent* component : window->OwnedComponents())
      if (auto* memo = dynamic_cast<TMemo*>(component)) memos.push_back(memo);
    if (memos.empty()) continue;
    window->Show();
    for (TMemo* memo : memos) {
      const std::string name = row.Global + std::string(".") + memo->Name;
      SCOPED_TRACE(name);
      if (kTypedFields.count(name) != 0) {
        typedSeen.insert(name);
        EXPECT_FALSE(EditOf(memo)->isReadOnly());
        continue;
      }
      ++readOnly;
      const std::string before = memo->Text();
      TypeOver(memo, "5");
      EXPECT_EQ(memo->Text(), before);
      EXPECT_EQ(EditOf(memo)->toPlainText().toStdString(), memo->PlainText());
    }
    window->Hide();
  }
  EXPECT_EQ(typedSeen, kTypedFields);
  EXPECT_GT(readOnly, 0);
}

// Scope 1 and 2, channel 2 at gain 6, offset 22 and time scale 2: typing 5
// and Enter into a field leaves the field, the store and the trace's
// baseline as they were, and the up arrow then goes on from the value shown.
TEST_F(DisplayFieldsTest, ScopeFieldsKeepTheirValueAndTheUpArrowGoesOnFromIt) {
  struct Case {
    const char* memo;
    const char* upDown;
    int ScopeSettings::*single;
    int (ScopeSettings::*perChannel)[8];
    int stored;
  };
  const Case cases[] = {
      {"GainMemo", "GainUpDn", nullptr, &ScopeSettings::Gain, 6},
      {"OffsetMemo", "OffsetUpDn", nullptr, &ScopeSettings::Offset, 22},
      {"TimeScaleMemo", "TimeScaleUpDn", &ScopeSettings::TimeScale, nullptr, 2},
  };
  for (int s = 1; s <= 2; ++s) {
    TTimeLineForm* scope = s == 1 ? static_cast<TTimeLineForm*>(TimeLineForm1) : TimeLineForm2;
    ScopeSettings& stored = Settings.Scope[s];
    stored.Gain[1] = 6;
    stored.Offset[1] = 22;
    stored.TimeScale = 2;
    scope->RefreshSettings();
    scope->Show();
    scope->ChannelSelect->NextButton()->click();
    ASSERT_EQ(stored.Channel, 2);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(scope->Name) + "." + c.memo);
      auto* memo = Named<TMemo>(scope, c.memo);
      auto* upDown = Named<TUpDown>(scope, c.upDown);
      int& value = c.single ? stored.*c.single : (stored.*c.perChannel)[1];
      const int baseline = scope->Baseline[1];
      const std::string shown = std::to_string(c.stored);
      EXPECT_EQ(memo->Text(), shown);
      TypeOver(memo, "5");
      EXPECT_EQ(memo->Text(), shown);
      EXPECT_EQ(EditOf(memo)->toPlainText().toStdString(), shown);
      EXPECT_EQ(value, c.stored);
      EXPECT_EQ(scope->Baseline[1], baseline);
      upDown->NextButton()->click();
      EXPECT_EQ(memo->Text(), std::to_string(c.stored + 1));
      EXPECT_EQ(value, c.stored + 1);
    }
    scope->Hide();
  }
}

// The fields a window reads: a value typed and confirmed with Enter is
// stored and shown in the window's format.
TEST_F(DisplayFieldsTest, TypedFieldsStillTakeTheTypedValue) {
  struct Case {
    TForm* (*window)();
    const char* memo;
    const char* typed;
    const char* shown;
    std::function<float()> stored;
  };
  const Case cases[] = {
      {[] { return static_cast<TForm*>(SoundForm); }, "FreqMemo1A", "440", "440",
       [] { return Settings.WaveOutFreq[0]; }},
      {[] { return static_cast<TForm*>(TestGenForm); }, "Chan1FreqDisp", "7", "7.0",
       [] { return Settings.TestGenFreq[0]; }},
      {[] { return static_cast<TForm*>(LPForm); }, "LPFreqDisp", "32", "32.0",
       [] { return Settings.LP[Settings.LPInstance].Cutoff; }},
  };
  for (const Case& c : cases) {
    TForm* window = c.window();
    SCOPED_TRACE(std::string(window->Name) + "." + c.memo);
    window->Show();
    auto* memo = Named<TMemo>(window, c.memo);
    TypeOver(memo, c.typed);
    EXPECT_EQ(memo->Text(), c.shown);
    EXPECT_FLOAT_EQ(c.stored(), std::stof(c.typed));
    window->Hide();
  }
}

}  // namespace
