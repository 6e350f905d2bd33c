// The pieces of the design commands (Load Design, Save Design, New and the
// start-up load and exit save) that work on the design itself: taking the
// wires off the canvas before a design is rebuilt, deriving every pointer of
// the terminal table from its terminal numbers after a read or New, reading
// a design file's bytes, and the status lines the commands post.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDesignForm;

// Takes every wire off the canvas (drawn once more with the inverting pen in
// its own look) and out of the records: Connected, WireSelected and the
// input's level are cleared, and the input reads the idle buffer. Kind,
// Present, links, boxes and the outputs' levels stay (a source output keeps
// the level 1 its insertion gave it, from which every run derives the
// others).
void WireErasePass(TDesignForm& canvas);
// The same for the wire of record n alone.
void RemoveRecordWire(TDesignForm& canvas, int n);

// After a design's layout is applied: takes out of the records every wire
// (not yet drawn) whose input or driving output belongs to a block that is
// not on the canvas, as UnwireInput does, its level cleared. Returns how
// many there were.
int DropWiresToAbsentBlocks(const TDesignForm& canvas);

// The status line that reports the wires DropWiresToAbsentBlocks took out
// ("" when there were none).
std::string DroppedWiresStatusLine(int dropped);

// Points the output terminals of a source type at the buffers its stage
// writes (the run's engine owns them).
using SourceOutputWiring = void (*)(std::int32_t sourceType);

// Derives every pointer of records 1..299 from the terminal numbers (record
// 0 is left as it is): each record's wire object; each output's own buffer,
// then, through `wireSourceOutputs` (when given), the outputs of the source
// named by SourceType on the buffers of its stage; each output's own pin and, when placed, the pin
// of the input last wired from it; each input's own pin, when placed the pin of its driving output,
// and the buffer it reads: that of the output its OutLink names while it is wired, else the idle
// buffer.
void RelinkTerminalTable(SourceOutputWiring wireSourceOutputs);

// The status line that reports values of a read design that were out of
// range and set back to their start values ("" when there were none).
std::string ResetValuesStatusLine(int resetCount);

// The status line of a start-up whose design file exists but cannot be read.
extern const char* const kUnreadableStartupDesignLine;

// The status line of a start-up whose design file holds less than a design.
extern const char* const kShortStartupDesignLine;
