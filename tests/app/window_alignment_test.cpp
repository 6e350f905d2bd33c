// Aligned controls in the program's windows: every window created at its
// layout size holds each aligned control where its alignment puts it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/WindowRegistry.h"
#include "platform/vcl/Forms.h"
#include "program_fixture.h"

namespace {

using WindowAlignment = ProgramTest;

// Compares the live controls of each registered window with a fixed table of places. The test
// first walks the window registry, and a recursive collector gathers a window's aligned controls
// at any depth into a map by name. These maps are merged under window and control name, and each
// table row then looks up its control, compares alignment and bounds, and removes the entry. What
// is left in the map at the end is an aligned control the table lacks, and it fails the test, so a
// layout change needs a matching table change.
struct AlignedPlace {
  const char* Window;
  const char* Control;
  TAlign Align;
  int Left, Top, Width, Height;
};

// Every aligned control of every layout, in its parent's client coordinates.
constexpr AlignedPlace kAlignedPlaces[] = {
    {"VareliumForm", "StatusPanel", alBottom, 0, 203, 539, 32},
    {"DesignForm", "DesignPaintBox", alClient, 0, 0, 632, 433},
    {"GraphForm", "GraphControlPanel", alBottom, 0, 372, 792, 81},
    {"GraphForm", "ChartBox", alClient, 0, 0, 720, 309},
    {"SpectrumForm1", "SpecCntrlPanel", alLeft, 0, 0, 131, 411},
    {"SpectrumForm1", "SpectrumImagePanel", alRight, 133, 0, 516, 411},
    {"SpectrumForm1", "SpectrumBox", alClient, 0, 0, 516, 411},
    {"SpectrumForm2", "SpecCntrlPanel", alLeft, 0, 0, 131, 400},
    {"SpectrumForm2", "SpectrumImagePanel", alRight, 133, 0, 509, 400},
    {"SpectrumForm2", "SpectrumBox", alClient, 0, 0, 509, 400},
    {"SpectrumForm3", "SpecCntrlPanel", alLeft, 0, 0, 131, 399},
    {"SpectrumForm3", "SpectrumImagePanel", alRight, 133, 0, 508, 399},
    {"SpectrumForm3", "SpectrumBox", alClient, 0, 0, 508, 399},
    {"SpectrumForm4", "SpecCntrlPanel", alLeft, 0, 0, 131, 419},
    {"SpectrumForm4", "SpectrumImagePanel", alRight, 133, 0, 508, 419},
    {"SpectrumForm4", "SpectrumBox", alClient, 0, 0, 508, 419},
    {"TimeLineForm1", "TimeControlPanel", alBottom, 0, 339, 740, 82},
    {"TimeLineForm1", "TimeBasePanel", alClient, 0, 0, 740, 339},
    {"TimeLineForm1", "SpectrumBox3", alClient, 0, 0, 740, 339},
    {"TimeLineForm2", "TimeControlPanel", alBottom, 0, 339, 740, 82},
    {"TimeLineForm2", "TimeBasePanel", alClient, 0, 0, 740, 339},
    {"TimeLineForm2", "SpectrumBox3", alClient, 0, 0, 740, 339},
    {"WaterfallForm1", "WaterfallCntrlPanel", alLeft, 0, 0, 131, 402},
    {"WaterfallForm1", "WaterfallImagePanel", alRight, 133, 0, 515, 402},
    {"WaterfallForm1", "WaterfallBox", alClient, 0, 0, 515, 402},
    {"WaterfallForm2", "WaterfallCntrlPanel", alLeft, 0, 0, 131, 400},
    {"WaterfallForm2", "WaterfallImagePanel", alRight, 133, 0, 507, 400},
    {"WaterfallForm2", "WaterfallBox", alClient, 0, 0, 507, 400},
    {"WaterfallForm3", "WaterfallCntrlPanel", alLeft, 0, 0, 131, 400},
    {"WaterfallForm3", "WaterfallImagePanel", alRight, 133, 0, 507, 400},
    {"WaterfallForm3", "WaterfallBox", alClient, 0, 0, 507, 400},
    {"WaterfallForm4", "WaterfallCntrlPanel", alLeft, 0, 0, 131, 400},
    {"WaterfallForm4", "WaterfallImagePanel", alRight, 133, 0, 507, 400},
    {"WaterfallForm4", "WaterfallBox", alClient, 0, 0, 507, 400},
};

// Every control with an alignment under a window, by name.
void CollectAligned(const TWinControl& parent, std::map<std::string, const TControl*>& found) {
  for (const TControl* c : parent.Controls()) {
    // Names are the keys, so two aligned controls with one name in the same window would leave
    // just the later one in the map.
    if (c->GetAlign() != alNone) found[std::string(c->Name)] = c;
    // Containers are searched even when they have no alignment themselves, since an aligned
    // control may sit inside one.
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) CollectAligned(*w, found);
  }
}

TEST_F(WindowAlignment, EveryAlignedControlSitsWhereItsLayoutPutsIt) {
  // The window name is part of the key because control names repeat: SpectrumBox occurs in four
  // windows.
  std::map<std::pair<std::string, std::string>, const TControl*> aligned;
  for (const WindowRow& row : WindowRegistry()) {
    std::map<std::string, const TControl*> found;
    CollectAligned(*row.Form(), found);
    for (const auto& [name, control] : found) aligned[{row.Global, name}] = control;
  }
  for (const AlignedPlace& want : kAlignedPlaces) {
    SCOPED_TRACE(std::string(want.Window) + "." + want.Control);
    auto it = aligned.find({want.Window, want.Control});
    // Stops here if the control is absent, since the next lines dereference the iterator.
    ASSERT_NE(it, aligned.end());
    const TControl* c = it->second;
    EXPECT_EQ(c->GetAlign(), want.Align);
    // Table rows hold sizes while TRect takes edges: left 133 and width 516 give a right edge of
    // 649.
    EXPECT_EQ(c->GetBoundsRect(),
              TRect(want.Left, want.Top, want.Left + want.Width, want.Top + want.Height));
    // Erasing also means that a second table row for the same control would fail its lookup.
    aligned.erase(it);
  }
  // No aligned control is left out of the table.
  for (const auto& [key, control] : aligned) ADD_FAILURE() << key.first << "." << key.second;
}

}  // namespace
