// The 92 blocks of the catalogue in BlockId order (block 1 first), each with
// the item of the main window's "Insert" menu that places it. This one list
// produces the BlockId enum, the catalogue's names and Insert items, the
// canvas's per-block operations and the main window's Insert handlers.
//
// X(block, item, submenu, group, caption, shown)
//   block    the BlockId member and the block's name (s<block> on the canvas)
//   item     the menu item's component name; its handler is item##Click
//   submenu  the item's menu under "Insert"
//   group    the second level under the submenu; "" when the item sits in it
//   caption  the item's text
//   shown    Shown, or Hidden for an item the menu never shows
#pragma once

// clang-format off
#define VARELIUM_BLOCKS(X)                                                                                      \
  X(SingleChanAM,      SingleChanAm1,      "Source",         "",               "Single Chan AM",        Shown)   \
  X(SingleChanFM,      SingleChanFM1,      "Source",         "",               "Single Chan FM",        Shown)   \
  X(DualChanAM,        DualChanAM1,        "Source",         "",               "Dual Chan AM",          Shown)   \
  X(DualChanFM,        DualChanFM1,        "Source",         "",               "Dual Chan FM",          Shown)   \
  X(FourChanAMStereo,  FourChanAMStereo1,  "Source",         "",               "Four Chan AM, Stereo",  Shown)   \
  X(FourChanFMStereo,  FourChanFMStereo1,  "Source",         "",               "Four Chan FM, Stereo",  Shown)   \
  X(FourChanAMMono,    FourChanAMMono1,    "Source",         "",               "Four Chan AM, Mono",    Shown)   \
  X(EightChanAMStereo, EightChanAMStereo1, "Source",         "",               "Eight Chan AM, Stereo", Shown)   \
  X(EightChanAMMix,    EightChanAMMix1,    "Source",         "",               "4 Chan AM + 4 Mix",     Shown)   \
  X(TestGen,           TestGen11,          "Source",         "",               "Test Generator",        Shown)   \
  X(TCPInput,          TCPSource1,         "Source",         "Network",        "TCP Source",            Hidden)  \
  X(UDPInput,          UDPSource1,         "Source",         "Network",        "UDP Source",            Shown)   \
  X(LP1,               LP1,                "Filter",         "",               "LP1",                   Shown)   \
  X(LP2,               LP2,                "Filter",         "",               "LP2",                   Shown)   \
  X(LP3,               LP3,                "Filter",         "",               "LP3",                   Shown)   \
  X(LP4,               LP4,                "Filter",         "",               "LP4",                   Shown)   \
  X(BP1,               BP11,               "Filter",         "",               "BP1",                   Shown)   \
  X(BP2,               BP21,               "Filter",         "",               "BP2",                   Shown)   \
  X(BP3,               BP31,               "Filter",         "",               "BP3",                   Shown)   \
  X(BP4,               BP41,               "Filter",         "",               "BP4",                   Shown)   \
  X(BP5,               BP51,               "Filter",         "",               "BP5",                   Shown)   \
  X(BP6,               BP61,               "Filter",         "",               "BP6",                   Shown)   \
  X(BP7,               BP71,               "Filter",         "",               "BP7",                   Shown)   \
  X(BP8,               BP81,               "Filter",         "",               "BP8",                   Shown)   \
  X(BP9,               BP91,               "Filter",         "",               "BP9",                   Shown)   \
  X(BP10,              Bp101,              "Filter",         "",               "Bp10",                  Shown)   \
  X(BP11,              BP111,              "Filter",         "",               "BP11",                  Shown)   \
  X(BP12,              BP121,              "Filter",         "",               "BP12",                  Shown)   \
  X(BP13,              BP131,              "Filter",         "",               "BP13",                  Shown)   \
  X(BP14,              BP141,              "Filter",         "",               "BP14",                  Shown)   \
  X(BP15,              BP151,              "Filter",         "",               "BP15",                  Shown)   \
  X(BP16,              BP161,              "Filter",         "",               "BP16",                  Shown)   \
  X(Reward1,           Reward11,           "Gate",           "",               "Reward1",               Shown)   \
  X(Reward2,           Reward21,           "Gate",           "",               "Reward2",               Shown)   \
  X(Reward3,           Reward31,           "Gate",           "",               "Reward3",               Shown)   \
  X(Reward4,           Reward41,           "Gate",           "",               "Reward4",               Shown)   \
  X(Reward5,           Reward51,           "Gate",           "",               "Reward5",               Shown)   \
  X(Reward6,           Reward61,           "Gate",           "",               "Reward6",               Shown)   \
  X(Reward7,           Reward71,           "Gate",           "",               "Reward7",               Shown)   \
  X(Reward8,           Reward81,           "Gate",           "",               "Reward8",               Shown)   \
  X(Suppress1,         Suppress11,         "Gate",           "",               "Suppress1",             Shown)   \
  X(Suppress2,         Suppress21,         "Gate",           "",               "Suppress2",             Shown)   \
  X(Suppress3,         Suppress31,         "Gate",           "",               "Suppress3",             Shown)   \
  X(Suppress4,         Suppress41,         "Gate",           "",               "Suppress4",             Shown)   \
  X(Suppress5,         Suppress51,         "Gate",           "",               "Suppress5",             Shown)   \
  X(Suppress6,         Suppress61,         "Gate",           "",               "Suppress6",             Shown)   \
  X(Suppress7,         Suppress71,         "Gate",           "",               "Suppress7",             Shown)   \
  X(Suppress8,         Suppress81,         "Gate",           "",               "Suppress8",             Shown)   \
  X(FFT1,              FFTDisplay11,       "Output Display", "",               "FFTDisplay1",           Shown)   \
  X(FFT2,              FFTDisplay21,       "Output Display", "",               "FFTDisplay2",           Shown)   \
  X(FFT3,              FFTDisplay31,       "Output Display", "",               "FFT Display3",          Shown)   \
  X(FFT4,              FFTDisplay41,       "Output Display", "",               "FFT Display4",          Shown)   \
  X(Scope1,            Oscilloscope1,      "Output Display", "",               "Oscilloscope1",         Shown)   \
  X(Scope2,            Oscilloscope21,     "Output Display", "",               "Oscilloscope2",         Shown)   \
  X(Waterfall1,        Waterfall11,        "Output Display", "",               "Waterfall1",            Shown)   \
  X(Waterfall2,        Waterfall2,         "Output Display", "",               "Waterfall2",            Shown)   \
  X(Waterfall3,        Waterfall31,        "Output Display", "",               "Waterfall3",            Shown)   \
  X(Waterfall4,        Waterfall41,        "Output Display", "",               "Waterfall4",            Shown)   \
  X(Bars1,             Bars11,             "Output Display", "",               "Bars1",                 Shown)   \
  X(Bars2,             Bars21,             "Output Display", "",               "Bars2",                 Shown)   \
  X(Bars3,             Bars31,             "Output Display", "",               "Bars3",                 Shown)   \
  X(Bars4,             Bars41,             "Output Display", "",               "Bars4",                 Shown)   \
  X(MIDIOut,           MidiSound1,         "Sound Output",   "",               "Midi Sound",            Shown)   \
  X(WaveOut,           WaveSound1,         "Sound Output",   "",               "Wave Sound",            Shown)   \
  X(EyeCursor,         EyeCursor1,         "Cursor Control", "",               "Eye Cursor",            Shown)   \
  X(EEGCursor,         EEGCursor1,         "Cursor Control", "",               "EEG Cursor",            Shown)   \
  X(UDPOutput,         UDP1,               "Network",        "",               "UDP Output",            Shown)   \
  X(TCPOutput,         TCP1,               "Network",        "",               "TCP Output",            Hidden)  \
  X(Temp,              Temperature1,       "Other",          "",               "Temperature",           Shown)   \
  X(GSR,               GSR1,               "Other",          "",               "GSR",                   Shown)   \
  X(Chart,             Chart,              "Output Display", "",               "Chart",                 Shown)   \
  X(Avg1,              Avg11,              "Processing",     "Averager",       "Avg1",                  Shown)   \
  X(Avg2,              Avg21,              "Processing",     "Averager",       "Avg2",                  Shown)   \
  X(Avg3,              Avg31,              "Processing",     "Averager",       "Avg3",                  Shown)   \
  X(Avg4,              Avg41,              "Processing",     "Averager",       "Avg4",                  Shown)   \
  X(Avg5,              Avg51,              "Processing",     "Averager",       "Avg5",                  Shown)   \
  X(Avg6,              Avg61,              "Processing",     "Averager",       "Avg6",                  Shown)   \
  X(Avg7,              Avg71,              "Processing",     "Averager",       "Avg7",                  Shown)   \
  X(Avg8,              Avg81,              "Processing",     "Averager",       "Avg8",                  Shown)   \
  X(Summer1,           Summer11,           "Processing",     "Summer (2 ch)",  "Summer1",               Shown)   \
  X(Summer2,           Summer22,           "Processing",     "Summer (2 ch)",  "Summer2",               Shown)   \
  X(Summer3,           Summer31,           "Processing",     "Summer (2 ch)",  "Summer3",               Shown)   \
  X(Summer4,           Summer42,           "Processing",     "Summer (2 ch)",  "Summer4",               Shown)   \
  X(Sum1,              Sum11,              "Processing",     "Summer (4 ch)",  "Sum1",                  Shown)   \
  X(Sum2,              Sum21,              "Processing",     "Summer (4 ch)",  "Sum2",                  Shown)   \
  X(Compare1,          Compare11,          "Processing",     "Comparitor",     "Compare1",              Shown)   \
  X(Compare2,          Compare21,          "Processing",     "Comparitor",     "Compare2",              Shown)   \
  X(FreqCntr1,         FreqCntr11,         "Processing",     "Frequency Cntr", "FreqCntr1",             Shown)   \
  X(FreqCntr2,         FreqCntr21,         "Processing",     "Frequency Cntr", "FreqCntr2",             Shown)   \
  X(NeuroServer,       NeuroServer1,       "Network",        "",               "NeuroServer",           Shown)   \
  X(VoiceCursor,       VoiceCursor1,       "Cursor Control", "",               "Voice Cursor",          Shown)   \
  X(EMG,               SingleChanEMG1,     "Source",         "",               "Single Chan EMG",       Shown)
// clang-format on
