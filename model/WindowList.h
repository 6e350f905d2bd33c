// The program's windows, one line each, in the order the program creates
// them (the first becomes the main window). This one list produces the
// windows' LayoutIndex constants, the layout tables' window entries and
// restore pass, the BlockWindow enum and the window registry's rows.
//
// X(window, layoutIndex, kept, restoreStep, opened)
//   window       the global and component name, also the layout resource's
//   layoutIndex  its entry in the layout tables (stored in the design file)
//   kept         which layout tables it keeps (a LayoutKept enumerator)
//   restoreStep  its place in the window pass of a layout restore, 1 first;
//                the canvas window is restored once more after them all
//   opened       ByBlock when a block's Properties opens it (it then has a
//                BlockWindow enumerator of the same name), else NoBlock
#pragma once

// clang-format off
#define VARELIUM_WINDOWS(X)                                     \
  X(VareliumForm,    106, AllFive,             18, NoBlock)     \
  X(AvgForm,         122, AllFiveRestorePlace, 36, ByBlock)     \
  X(BallForm,         90, AllFive,              1, NoBlock)     \
  X(BarsForm1,        91, AllFive,              2, ByBlock)     \
  X(BarsForm2,        92, AllFive,              3, ByBlock)     \
  X(BarsForm3,        93, AllFive,              4, ByBlock)     \
  X(BarsForm4,        94, AllFive,              5, ByBlock)     \
  X(BPForm,           95, AllFive,              6, ByBlock)     \
  X(CompareForm,      96, AllFive,              7, ByBlock)     \
  X(DesignForm,       97, AllFive,              8, NoBlock)     \
  X(EEGCursorForm,    98, AllFive,              9, ByBlock)     \
  X(EMGSourceForm,   129, VisibleTopLeft,      10, ByBlock)     \
  X(EyeCursorForm,    99, AllFive,             11, ByBlock)     \
  X(FreqCntrForm1,   100, AllFive,             12, ByBlock)     \
  X(FreqCntrForm2,   101, AllFive,             13, ByBlock)     \
  X(GraphForm,       102, AllFive,             14, ByBlock)     \
  X(LPForm,          103, AllFive,             15, ByBlock)     \
  X(MidiForm,        104, AllFive,             16, ByBlock)     \
  X(MuxSourceForm,   105, AllFive,             17, ByBlock)     \
  X(NeuroServerForm, 123, AllFiveRestorePlace, 37, ByBlock)     \
  X(RewardForm,      107, AllFive,             19, ByBlock)     \
  X(SpectrumForm1,   110, AllFive,             22, ByBlock)     \
  X(SpectrumForm2,   111, AllFive,             23, ByBlock)     \
  X(SpectrumForm3,   112, AllFive,             24, ByBlock)     \
  X(SpectrumForm4,   113, AllFive,             25, ByBlock)     \
  X(SuppressForm,    114, AllFive,             26, ByBlock)     \
  X(SoundForm,       108, AllFive,             20, ByBlock)     \
  X(SourceForm,      109, AllFive,             21, ByBlock)     \
  X(TestGenForm,     115, AllFive,             27, ByBlock)     \
  X(TimeLineForm1,   116, AllFive,             28, ByBlock)     \
  X(TimeLineForm2,   117, AllFive,             29, ByBlock)     \
  X(VocabularyForm,  127, VisibleTopLeft,      31, NoBlock)     \
  X(VoiceCursorForm, 125, VisibleTopLeft,      30, ByBlock)     \
  X(WaterfallForm1,  118, AllFive,             32, ByBlock)     \
  X(WaterfallForm2,  119, AllFive,             33, ByBlock)     \
  X(WaterfallForm3,  120, AllFive,             34, ByBlock)     \
  X(WaterfallForm4,  121, AllFive,             35, ByBlock)
// clang-format on

// Expands its arguments only for a window a block opens:
// VARELIUM_IF_OPENED_##opened(...) inside an X.
#define VARELIUM_IF_OPENED_ByBlock(...) __VA_ARGS__
#define VARELIUM_IF_OPENED_NoBlock(...)
