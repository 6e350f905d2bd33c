#include "model/LayoutTables.h"

LayoutTables Layout;

namespace {
using K = LayoutKept;
namespace L = LayoutIndex;
}  // namespace

const LayoutWindowEntry kLayoutWindows[kLayoutWindowCount] = {
    {L::BallForm, "BallForm", K::AllFive},
    {L::BarsForm1, "BarsForm1", K::AllFive},
    {L::BarsForm2, "BarsForm2", K::AllFive},
    {L::BarsForm3, "BarsForm3", K::AllFive},
    {L::BarsForm4, "BarsForm4", K::AllFive},
    {L::BPForm, "BPForm", K::AllFive},
    {L::CompareForm, "CompareForm", K::AllFive},
    {L::DesignForm, "DesignForm", K::AllFive},
    {L::EEGCursorForm, "EEGCursorForm", K::AllFive},
    {L::EyeCursorForm, "EyeCursorForm", K::AllFive},
    {L::FreqCntrForm1, "FreqCntrForm1", K::AllFive},
    {L::FreqCntrForm2, "FreqCntrForm2", K::AllFive},
    {L::GraphForm, "GraphForm", K::AllFive},
    {L::LPForm, "LPForm", K::AllFive},
    {L::MidiForm, "MidiForm", K::AllFive},
    {L::MuxSourceForm, "MuxSourceForm", K::AllFive},
    {L::VareliumForm, "VareliumForm", K::AllFive},
    {L::RewardForm, "RewardForm", K::AllFive},
    {L::SoundForm, "SoundForm", K::AllFive},
    {L::SourceForm, "SourceForm", K::AllFive},
    {L::SpectrumForm1, "SpectrumForm1", K::AllFive},
    {L::SpectrumForm2, "SpectrumForm2", K::AllFive},
    {L::SpectrumForm3, "SpectrumForm3", K::AllFive},
    {L::SpectrumForm4, "SpectrumForm4", K::AllFive},
    {L::SuppressForm, "SuppressForm", K::AllFive},
    {L::TestGenForm, "TestGenForm", K::AllFive},
    {L::TimeLineForm1, "TimeLineForm1", K::AllFive},
    {L::TimeLineForm2, "TimeLineForm2", K::AllFive},
    {L::WaterfallForm1, "WaterfallForm1", K::AllFive},
    {L::WaterfallForm2, "WaterfallForm2", K::AllFive},
    {L::WaterfallForm3, "WaterfallForm3", K::AllFive},
    {L::WaterfallForm4, "WaterfallForm4", K::AllFive},
    {L::AvgForm, "AvgForm", K::AllFiveRestorePlace},
    {L::NeuroServerForm, "NeuroServerForm", K::AllFiveRestorePlace},
    {L::VoiceCursorForm, "VoiceCursorForm", K::VisibleTopLeft},
    {L::VocabularyForm, "VocabularyForm", K::VisibleTopLeft},
    {L::EMGSourceForm, "EMGSourceForm", K::VisibleTopLeft},
};

const int kLayoutRestoreOrder[kLayoutRestoreStepCount] = {
    L::BallForm,       L::BarsForm1,       L::BarsForm2,      L::BarsForm3,      L::BarsForm4,
    L::BPForm,         L::CompareForm,     L::DesignForm,     L::EEGCursorForm,  L::EMGSourceForm,
    L::EyeCursorForm,  L::FreqCntrForm1,   L::FreqCntrForm2,  L::GraphForm,      L::LPForm,
    L::MidiForm,       L::MuxSourceForm,   L::VareliumForm,   L::RewardForm,     L::SoundForm,
    L::SourceForm,     L::SpectrumForm1,   L::SpectrumForm2,  L::SpectrumForm3,  L::SpectrumForm4,
    L::SuppressForm,   L::TestGenForm,     L::TimeLineForm1,  L::TimeLineForm2,  L::VoiceCursorForm,
    L::VocabularyForm, L::WaterfallForm1,  L::WaterfallForm2, L::WaterfallForm3, L::WaterfallForm4,
    L::AvgForm,        L::NeuroServerForm, L::DesignForm,
};

const LayoutWindowEntry* LayoutWindowAt(int index) {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    if (entry.Index == index) return &entry;
  }
  return nullptr;
}
