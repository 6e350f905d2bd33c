// The scenes of the demo program: each builds its window and shows it.
#pragma once

// A small window of the platform alone: shapes, a label, wires drawn with
// the inverting pen and a windowed button above them.
void ShowPlatformDemo();

// The design canvas with a few blocks placed and wired by mouse, one wire
// selected.
void ShowCanvasDemo();

// The oscilloscopes, the chart, a four-bar meter and a frequency counter
// window fed every 1/16 second from a generated eight-channel signal.
void ShowTimeDisplaysDemo();

// Two spectrum and two waterfall windows fed every 1/16 second from a
// generated two-channel signal.
void ShowSpectralDisplaysDemo();
