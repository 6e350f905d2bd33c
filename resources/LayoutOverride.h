// A window layout written as another window's layout plus its differences.
//
// Windows of one family (the numbered display windows) share most of their
// layout. The first window's layout is kept whole, as a .dfm resource; each
// other window is a .override file naming the layout it starts from and the
// lines that change, keyed by object path and property:
//
//   # (lines taken from the bar and waterfall windows' overrides)
//   base TBarsForm1
//   Caption = 'Bar Graph Display 3'
//   BarDisplayPnl.Width = 330
//   delete WaterfallCntrlPanel.GroupBox2.AbDialChan1.OnValueChange
//   insert after BarDisplayPnl.SignalBar2
//       object SignalLabel3: TLabel
//         Left = 168
//       end
//
// - `base <class>` comes first: the layout the window starts from (a .dfm
//   layout or another override).
// - `<path> = <value>` replaces a property the base has. The path is the
//   names of the objects below the window, then the property, joined with
//   dots (Caption, SignalPanel.Width, SignalPanel.Font.Color). Indented lines
//   after it continue a value that spans lines, written as in the layout.
// - `delete <path>` removes a property, or an object with all it holds.
// - `insert after <path>` puts the indented lines that follow, exactly as
//   written, after that property or object.
// - Lines starting with # are comments; blank lines are skipped.
// Every path names a part of the base, and no part changes twice (deleting
// an object and setting one of its properties is a fault).
//
// The window's own first line, "object BarsForm3: TBarsForm3", follows from
// its class name. Faults (an unknown path, a missing base) raise
// EResourceError naming the override and its line.
//
// A new numbered window TFooForm<n> gets resources/TFooForm<n>.override
// ("base TFooForm1" and its differences); resources/CMakeLists.txt embeds
// every .override and RegisterFormResources registers the composed layout
// under the window's class name.
#pragma once

#include <string>
#include <string_view>

// The override's base class name (its `base` line).
std::string LayoutOverrideBase(const std::string& overrideName, std::string_view overrideText);

// The layout of className: baseText with the override's differences applied.
// overrideName names the override in error messages.
std::string ApplyLayoutOverride(const std::string& className, std::string_view baseText,
                                const std::string& overrideName, std::string_view overrideText);
