// The main window's menu bar: every item with its name and caption in menu
// order, the hidden items hidden, the Windows variant marks, and the Insert
// items, each inserting its block of the catalogue.
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "program_fixture.h"

namespace {

using MenuTest = ProgramTest;

// "Menu > Submenu > Item = Name", separators as "-", then the marks.
const char* const kExpectedMenu = R"(
File = File1
File > Load Data = LoadData
File > Save Data = SaveData1
File > -
File > Copy Form = CopyForm1
File > Save Form = SaveForm1
File > -
File > Volume Control = VolumeControl1
File > -
File > Exit = Exit1
Setup = Setup1
Setup > TCP = TCPSetup1
Setup > TCP > TCP Local Port = TCPServerLocalPort
Setup > TCP > TCP Local Host = TCPLocalServer
Setup > TCP > TCP Remote Port = TCP_Port
Setup > TCP > TCP Remote Host = TCP_Host
Setup > UDP = UDPSetup1
Setup > UDP > Remote Host = UDP_Host
Setup > UDP > Local Host = LocalHost1
Setup > UDP > Remote Port = UDP_Port
Setup > UDP > Local Port = UDP_Local_Port
Setup > System = System1 (hidden)
Setup > System > WindowsXP = WindowsXP1 (checked)
Setup > System > Windows2000 = Windows20001
Design = Design1
Design > Show Design = ShowDesign1
Design > -
Design > New = New1
Design > Load Design = LoadDesign1
Design > Save Design = SaveDesign1
Insert = Insert1
Insert > Source = Source1
Insert > Source > Single Chan AM = SingleChanAm1
Insert > Source > Single Chan FM = SingleChanFM1
Insert > Source > -
Insert > Source > Dual Chan AM = DualChanAM1
Insert > Source > Dual Chan FM = DualChanFM1
Insert > Source > -
Insert > Source > Four Chan AM, Stereo = FourChanAMStereo1
Insert > Source > Four Chan AM, Mono = FourChanAMMono1
Insert > Source > Four Chan FM, Stereo = FourChanFMStereo1
Insert > Source > -
Insert > Source > Eight Chan AM, Stereo = EightChanAMStereo1
Insert > Source > 4 Chan AM + 4 Mix = EightChanAMMix1
Insert > Source > -
Insert > Source > Single Chan EMG = SingleChanEMG1
Insert > Source > -
Insert > Source > Network = Network3
Insert > Source > Network > TCP Source = TCPSource1 (hidden)
Insert > Source > Network > UDP Source = UDPSource1
Insert > Source > -
Insert > Source > Test Generator = TestGen11
Insert > Filter = Filter1
Insert > Filter > BP1 = BP11
Insert > Filter > BP2 = BP21
Insert > Filter > BP3 = BP31
Insert > Filter > BP4 = BP41
Insert > Filter > BP5 = BP51
Insert > Filter > BP6 = BP61
Insert > Filter > BP7 = BP71
Insert > Filter > BP8 = BP81
Insert > Filter > BP9 = BP91
Insert > Filter > Bp10 = Bp101
Insert > Filter > BP11 = BP111
Insert > Filter > BP12 = BP121
Insert > Filter > BP13 = BP131
Insert > Filter > BP14 = BP141
Insert > Filter > BP15 = BP151
Insert > Filter > BP16 = BP161
Insert > Filter > -
Insert > Filter > LP1 = LP1
Insert > Filter > LP2 = LP2
Insert > Filter > LP3 = LP3
Insert > Filter > LP4 = LP4
Insert > Gate = Gate1
Insert > Gate > Reward1 = Reward11
Insert > Gate > Reward2 = Reward21
Insert > Gate > Reward3 = Reward31
Insert > Gate > Reward4 = Reward41
Insert > Gate > Reward5 = Reward51
Insert > Gate > Reward6 = Reward61
Insert > Gate > Reward7 = Reward71
Insert > Gate > Reward8 = Reward81
Insert > Gate > -
Insert > Gate > Suppress1 = Suppress11
Insert > Gate > Suppress2 = Suppress21
Insert > Gate > Suppress3 = Suppress31
Insert > Gate > Suppress4 = Suppress41
Insert > Gate > Suppress5 = Suppress51
Insert > Gate > Suppress6 = Suppress61
Insert > Gate > Suppress7 = Suppress71
Insert > Gate > Suppress8 = Suppress81
Insert > Processing = Processing1
Insert > Processing > Averager = Averager1
Insert > Processing > Averager > Avg1 = Avg11
Insert > Processing > Averager > Avg2 = Avg21
Insert > Processing > Averager > Avg3 = Avg31
Insert > Processing > Averager > Avg4 = Avg41
Insert > Processing > Averager > Avg5 = Avg51
Insert > Processing > Averager > Avg6 = Avg61
Insert > Processing > Averager > Avg7 = Avg71
Insert > Processing > Averager > Avg8 = Avg81
Insert > Processing > Summer (2 ch) = Summer21
Insert > Processing > Summer (2 ch) > Summer1 = Summer11
Insert > Processing > Summer (2 ch) > Summer2 = Summer22
Insert > Processing > Summer (2 ch) > Summer3 = Summer31
Insert > Processing > Summer (2 ch) > Summer4 = Summer42
Insert > Processing > Summer (4 ch) = Summer41
Insert > Processing > Summer (4 ch) > Sum1 = Sum11
Insert > Processing > Summer (4 ch) > Sum2 = Sum21
Insert > Processing > Comparitor = Comparitor1
Insert > Processing > Comparitor > Compare1 = Compare11
Insert > Processing > Comparitor > Compare2 = Compare21
Insert > Processing > Frequency Cntr = FrequencyCntr1
Insert > Processing > Frequency Cntr > FreqCntr1 = FreqCntr11
Insert > Processing > Frequency Cntr > FreqCntr2 = FreqCntr21
Insert > Output Display = Output1
Insert > Output Display > Oscilloscope1 = Oscilloscope1
Insert > Output Display > Oscilloscope2 = Oscilloscope21
Insert > Output Display > -
Insert > Output Display > FFTDisplay1 = FFTDisplay11
Insert > Output Display > FFTDisplay2 = FFTDisplay21
Insert > Output Display > FFT Display3 = FFTDisplay31
Insert > Output Display > FFT Display4 = FFTDisplay41
Insert > Output Display > -
Insert > Output Display > Waterfall1 = Waterfall11
Insert > Output Display > Waterfall2 = Waterfall2
Insert > Output Display > Waterfall3 = Waterfall31
Insert > Output Display > Waterfall4 = Waterfall41
Insert > Output Display > -
Insert > Output Display > Chart = Chart
Insert > Output Display > -
Insert > Output Display > Bars1 = Bars11
Insert > Output Display > Bars2 = Bars21
Insert > Output Display > Bars3 = Bars31
Insert > Output Display > Bars4 = Bars41
Insert > Cursor Control = CursorControl1
Insert > Cursor Control > Eye Cursor = EyeCursor1
Insert > Cursor Control > EEG Cursor = EEGCursor1
Insert > Cursor Control > Voice Cursor = VoiceCursor1
Insert > Sound Output = SoundOutput1
Insert > Sound Output > Wave Sound = WaveSound1
Insert > Sound Output > Midi Sound = MidiSound1
Insert > Network = Network1
Insert > Network > TCP Output = TCP1 (hidden)
Insert > Network > UDP Output = UDP1
Insert > Network > NeuroServer = NeuroServer1
Insert > Status = Status1
Insert > Other = Misc1
Insert > Other > Temperature = Temperature1
Insert > Other > GSR = GSR1
Insert > Other > Event = Event1
Session = Session1
Session > Run = Run1
Session > Stop = Stop1
Session > -
Session > Connect to TCP Server = ConnecttoHost1 (hidden)
Session > Disconnect from TCP Server = DisconnectfromHost1 (hidden)
Session > Enable TCP Transmit = EnableTCPXmit1 (hidden)
Session > Disable TCP Transmit = DisableTCPTransmit1 (hidden)
Session > Enable UDP Transmit/Receive  = UDPTransmitReceive1
Session > Disable UDP Transmit/Receive = DisableUDPTransmitReceive1
Help = Help1
Help > Help Menu = HelpMenu1
Help > -
Help > About = About1
)";

// Appends one text line for every item below `item`, depth first, an item before its subitems, so
// the result reads in menu order. `item` itself gets no line, which lets the caller pass the root
// of the menu. The recursion shares one vector, so lines are added to it and it is not cleared
// here.
void Walk(TMenuItem* item, const std::string& path, std::vector<std::string>& lines) {
  for (int i = 0; i < item->Count; ++i) {
    TMenuItem* sub = item->Items[i];
    const std::string caption = sub->Caption;
    // An empty path marks the top level, so "File" gets no " > " in front. Further down the path
    // grows by one caption a level, as in "Insert > Processing > Averager > Avg1".
    const std::string here = path.empty() ? caption : path + " > " + caption;
    // A separator has the caption "-" and its line ends there, as in "File > -". Its component
    // name is left out, so renaming a separator does not break the comparison.
    std::string line = sub->IsLine() ? here : here + " = " + sub->Name;
    // The marks come in a fixed order, hidden before checked, and the expected text must keep to
    // it. Visible is the item's own property: the two items under the hidden "System" carry no
    // hidden mark of their own.
    if (!sub->Visible) line += " (hidden)";
    if (sub->Checked) line += " (checked)";
    lines.push_back(line);
    // The path passed on is `here`, not `line`, so names and marks stay out of the paths of
    // subitems. An item without subitems has Count 0, which ends the recursion.
    Walk(sub, here, lines);
  }
}

// Splits the expected text into the form that Walk produces. The lines are compared character by
// character later, so blanks count: "Enable UDP Transmit/Receive" has two spaces before its "="
// because that caption ends in one.
std::vector<std::string> ExpectedLines() {
  std::vector<std::string> lines;
  std::istringstream in(kExpectedMenu);
  // The raw string begins with a line break, so the first line read is empty. Kept, it would shift
  // the whole list by one against the walked menu.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Compares the two lists as a whole, so an item that is missing, added, moved, renamed or marked
// differently fails the test. A new menu item therefore needs its line in the expected text, at
// its place.
TEST_F(MenuTest, EveryItemHasItsCaptionPlaceAndVisibility) {
  std::vector<std::string> actual;
  Walk(VareliumForm->MainMenu1->Items, "", actual);
  EXPECT_EQ(actual, ExpectedLines());
  // A form shows the menu that its Menu property refers to, so a complete MainMenu1 that is not
  // assigned there would still leave the window without a menu bar.
  EXPECT_EQ(VareliumForm->Menu, VareliumForm->MainMenu1);
}

// Takes the names from the expected text and looks up each component, then compares whether it
// should have a click handler with whether it has one. Mismatches are collected and reported
// together, so one run shows them all.
TEST_F(MenuTest, EveryCommandItemHasItsHandler) {
  std::vector<std::string> missing;
  for (const std::string& line : ExpectedLines()) {
    // Separator lines such as "File > -" have no " = " and so no name to look up.
    const auto eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    // The name runs from behind " = " to the next space, which drops the marks: "Setup > System =
    // System1 (hidden)" gives "System1". In a line without marks the search returns npos; the
    // count is then huge, and substr stops at the end of the line.
    const std::string name = line.substr(eq + 3, line.find(' ', eq + 3) - (eq + 3));
    auto* item = dynamic_cast<TMenuItem*>(VareliumForm->FindComponent(name));
    // The item is dereferenced below, so an unknown name, or a component that is not a menu item,
    // ends the test here.
    ASSERT_NE(item, nullptr) << name;
    // Menus with subitems, "Status" and "Event" carry no command.
    const bool command = item->Count == 0 && name != "Status1" && name != "Event1";
    // The comparison works both ways: a command without a handler fails, and so does a submenu
    // heading that has one. `missing` can therefore also hold items with a handler too many.
    if (command != static_cast<bool>(item->OnClick)) missing.push_back(name);
  }
  std::string names;
  for (const std::string& m : missing) names += m + " ";
  EXPECT_TRUE(missing.empty()) << names;
}

// Goes from Windows XP (4) to Windows 2000 (5) and back. The way back is needed because each item
// has to clear the other's mark as well as set its own, and a single click would show that for one
// of them only.
TEST_F(MenuTest, SystemChoiceMovesTheCheckMarkAndTheVariant) {
  EXPECT_TRUE(VareliumForm->WindowsXP1->Checked);
  EXPECT_FALSE(VareliumForm->Windows20001->Checked);
  EXPECT_EQ(Settings.WindowsVariant, 4);

  VareliumForm->Windows20001->Click();
  EXPECT_FALSE(VareliumForm->WindowsXP1->Checked);
  EXPECT_TRUE(VareliumForm->Windows20001->Checked);
  EXPECT_EQ(Settings.WindowsVariant, 5);

  VareliumForm->WindowsXP1->Click();
  EXPECT_TRUE(VareliumForm->WindowsXP1->Checked);
  EXPECT_FALSE(VareliumForm->Windows20001->Checked);
  EXPECT_EQ(Settings.WindowsVariant, 4);
}

// Goes from the catalogue to the menu and not the other way, so an Insert item without a row in
// the table is not noticed here. A block added to the table needs a menu item with the same
// component name, caption, visibility and place.
TEST_F(MenuTest, EachBlockOfTheCatalogueHasItsInsertItem) {
  for (const BlockType& row : BlockTypeTable()) {
    const InsertMenuItem& want = row.InsertItem;
    // The checks below are the same for every row, so the trace puts the component name into a
    // failure message.
    SCOPED_TRACE(want.Component);
    auto* item = dynamic_cast<TMenuItem*>(VareliumForm->FindComponent(want.Component));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), want.Caption);
    EXPECT_EQ(item->Visible, want.Visible);
    TMenuItem* parent = item->Parent;
    ASSERT_NE(parent, nullptr);
    // Some items sit one level deeper, in a group inside the submenu. For an item placed like
    // "Insert > Processing > Averager > Avg1" the parent is the group "Averager", and one step up
    // leads to the submenu "Processing". With an empty group the parent is already the submenu.
    if (!want.Group.empty()) {
      EXPECT_EQ(parent->Caption(), want.Group);
      parent = parent->Parent;
    }
    EXPECT_EQ(parent->Caption(), want.Submenu);
    // With or without a group, `parent` is the submenu by now, so its own parent has to be the
    // top-level "Insert".
    EXPECT_EQ(parent->Parent->Caption(), "Insert");
  }
}

}  // namespace
