#include "model/LayoutTables.h"

LayoutTables Layout;

namespace {
using K = LayoutKept;
namespace L = LayoutIndex;
}  // namespace

const LayoutWindowEntry kLayoutWindows[kLayoutWindowCount] = {
    {L::BallForm, K::AllFive},
    {L::BarsForm1, K::AllFive},
    {L::BarsForm2, K::AllFive},
    {L::BarsForm3, K::AllFive},
    {L::BarsForm4, K::AllFive},
    {L::BPForm, K::AllFive},
    {L::CompareForm, K::AllFive},
    {L::DesignForm, K::AllFive},
    {L::EEGCursorForm, K::AllFive},
    {L::EyeCursorForm, K::AllFive},
    {L::FreqCntrForm1, K::AllFive},
    {L::FreqCntrForm2, K::AllFive},
    {L::GraphForm, K::AllFive},
    {L::LPForm, K::AllFive},
    {L::MidiForm, K::AllFive},
    {L::MuxSourceForm, K::AllFive},
    {L::VareliumForm, K::AllFive},
    {L::RewardForm, K::AllFive},
    {L::SoundForm, K::AllFive},
    {L::SourceForm, K::AllFive},
    {L::SpectrumForm1, K::AllFive},
    {L::SpectrumForm2, K::AllFive},
    {L::SpectrumForm3, K::AllFive},
    {L::SpectrumForm4, K::AllFive},
    {L::SuppressForm, K::AllFive},
    {L::TestGenForm, K::AllFive},
    {L::TimeLineForm1, K::AllFive},
    {L::TimeLineForm2, K::AllFive},
    {L::WaterfallForm1, K::AllFive},
    {L::WaterfallForm2, K::AllFive},
    {L::WaterfallForm3, K::AllFive},
    {L::WaterfallForm4, K::AllFive},
    {L::AvgForm, K::AllFiveRestorePlace},
    {L::NeuroServerForm, K::AllFiveRestorePlace},
    {L::VoiceCursorForm, K::VisibleTopLeft},
    {L::VocabularyForm, K::VisibleTopLeft},
    {L::EMGSourceForm, K::VisibleTopLeft},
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
