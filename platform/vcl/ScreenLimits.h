// Bounds that keep windows and drawing surfaces within reach of the screens.
// Places and sizes beyond every screen come only from damaged stored
// layouts; left alone they would put windows where no one can reach them
// and allocate images of gigabytes.
#pragma once

#include "platform/vcl/Classes.h"

// The largest width and height of a window or a drawing surface: 4096, or
// the largest screen's width or height where that is larger.
int MaxWindowWidth();
int MaxWindowHeight();

// The largest screen's width and height: a window restored from a stored
// layout is never bigger, as no one could have left it so.
int LargestScreenWidth();
int LargestScreenHeight();

// A window's top-left corner moved as little as needed so that part of its
// title bar (the band of titleHeight pixels at its top, width pixels wide)
// stays on a screen.
TPoint KeepTitleBarOnScreen(TPoint topLeft, int width, int titleHeight);
