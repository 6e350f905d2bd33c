// The program's windows: one row per window of the window list
// (model/WindowList.h), in the order the program creates them. Start-up
// creation, the canvas's Properties and Delete, the run's window and feed
// questions, layout capture and restore, and the refresh after Load and New
// all read these rows; a new window is its class, its layout resource and
// one line of the window list, plus a branch of FeedOf in WindowRegistry.cpp
// when it starts a new family that a run feeds.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/FeedTable.h"
#include "model/BlockIds.h"
#include "model/BlockTypeTable.h"
#include "model/SourceTypes.h"

class TForm;

// The feed a window takes every turn of a run (its block and run switch
// come from the catalogue row whose Properties opens the window).
struct WindowFeed {
  int Order = 0;          // its family's place in the feed order, 1 first; 0 when none
  std::string Operation;  // e.g. "TSpectrumForm1::DrawSpectrum"
  FeedGuard Guard = FeedGuard::WindowVisible;
  FeedMode Mode = FeedMode::None;
  FeedOperation Run = nullptr;
};

struct WindowRow {
  const char* Global = "";      // global and component name, also the layout name
  TForm* (*Form)() = nullptr;   // the window, or nullptr before it is created
  void (*Create)() = nullptr;   // creates the window into its global
  void (*Refresh)() = nullptr;  // re-reads the store; null for windows with nothing to read
  // The source types (Settings.SourceType) for which the window re-reads the
  // store after Load and New.
  SourceTypeSpan RefreshFor{};
  int LayoutIndex = 0;  // its entry in the layout tables
  // The window that Properties opens for the blocks that name it; None for
  // windows no block opens.
  BlockWindow Properties = BlockWindow::None;
  WindowFeed Feed;
};

std::span<const WindowRow> WindowRegistry();

// The window of a layout entry, of a block's Properties, or nullptr.
TForm* WindowAtLayoutIndex(int layoutIndex);
TForm* PropertiesWindow(BlockWindow window);

// The block whose Properties opens this window (the block a feed reads),
// or BlockId::None when no block or several name it.
BlockId BlockOfWindow(BlockWindow window);

// Creates every window in registry order, each into its global.
void CreateRegisteredWindows();

// Makes every window with a refresh re-read the store, the source windows
// only for their own source types.
void RefreshRegisteredWindows(std::int32_t sourceType);

// Called with a window's row after each refresh RefreshRegisteredWindows
// makes; null (the start) calls nothing. A test's seam.
using WindowRefreshObserver = void (*)(const WindowRow& row);
void SetWindowRefreshObserver(WindowRefreshObserver observer);

// The windows' feeds in feed order, as the main window hands them to the
// run; each feed reads the pins of the block whose Properties opens its
// window.
std::span<const FeedRow> RegisteredFeedRows();
