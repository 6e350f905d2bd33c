// Ranges that the design state keeps after any design read, checked by the
// design-file tests and the fuzz target. Returns a description of the first
// value out of range, or an empty string.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "tests/support/terminal_list.h"

// Walks the global design state in a fixed order (terminal records, layout entries, then settings)
// and leaves at the first value that breaks its rule, so a later bad value shows only once the
// earlier one is gone. It reads the globals and changes nothing, which lets a test call it after a
// good or a failed read alike. Some checks lean on earlier ones: links are bounded before one is
// used as a terminal number, and the channel count is settled before the capture format is
// compared with it.
inline std::string DesignRangeViolation() {
  // Takes a long long so that integer fields of different widths share one message form. A float
  // would lose its fraction here, so the float checks below build their own text.
  auto out = [](const std::string& what, long long value) {
    return what + " = " + std::to_string(value);
  };
  for (int n = 0; n < kTerminalCount; ++n) {
    const TerminalRecord& r = TerminalTable[n];
    auto at = [n](const char* field) { return "record " + std::to_string(n) + " " + field; };
    // Kind 0 may stand in any record, but 1 and 2 depend on the position: 1 needs a number from 55
    // to kLastPinNumber that is no output terminal, 2 needs an output terminal. Kind 1 in record
    // 54 is therefore reported as "record 54 Kind = 1".
    const bool kindOk = r.Kind == 0 ||
                        (r.Kind == 1 && n >= 55 && n <= kLastPinNumber && !IsOutputTerminal(n)) ||
                        (r.Kind == 2 && IsOutputTerminal(n));
    if (!kindOk) return out(at("Kind"), r.Kind);
    // The loop runs over a braced list, so every pair must have the same type; a link field of
    // another integer width would not compile without a cast.
    for (auto [name, link] :
         {std::pair{"InNumber", r.InNumber}, std::pair{"InLink", r.InLink},
          std::pair{"OutNumber", r.OutNumber}, std::pair{"OutLink", r.OutLink}}) {
      // Links use the same numbering as n, so kTerminalCount itself is already too large, while 0
      // passes. This must come before the Connected check, which hands OutLink to
      // IsOutputTerminal.
      if (link < 0 || link >= kTerminalCount) return out(at(name), link);
    }
    const TermRect& in = r.InBounds;
    const TermRect& o = r.OutBounds;
    for (auto [name, v] :
         {std::pair{"InBounds", in.Left}, std::pair{"InBounds", in.Top},
          std::pair{"InBounds", in.Right}, std::pair{"InBounds", in.Bottom},
          std::pair{"OutBounds", o.Left}, std::pair{"OutBounds", o.Top},
          std::pair{"OutBounds", o.Right}, std::pair{"OutBounds", o.Bottom},
          std::pair{"WireStart", r.WireStart.x}, std::pair{"WireStart", r.WireStart.y},
          std::pair{"WireEnd", r.WireEnd.x}, std::pair{"WireEnd", r.WireEnd.y}}) {
      // Coordinates must fit a signed 16-bit number: -32768 passes and 32768 does not. Left and
      // Right are not compared with each other, nor are Top and Bottom.
      if (v < -32768 || v > 32767) return out(at(name), v);
    }
    // Connected is 0, or 1 on a Kind 1 record whose OutLink names an output terminal. A 1 on a
    // record of Kind 0 or 2 is reported even though the value itself is a legal flag.
    if (r.Connected != 0 && !(r.Connected == 1 && r.Kind == 1 && IsOutputTerminal(r.OutLink)))
      return out(at("Connected"), r.Connected);
  }
  for (int i = 0; i < kLayoutEntryCount; ++i) {
    const std::string at = " of layout entry " + std::to_string(i);
    // Positions may be negative, but the height and width below start at 0; all four end at 32767.
    if (Layout.LayoutTop[i] < -32768 || Layout.LayoutTop[i] > 32767)
      return out("LayoutTop" + at, Layout.LayoutTop[i]);
    if (Layout.LayoutLeft[i] < -32768 || Layout.LayoutLeft[i] > 32767)
      return out("LayoutLeft" + at, Layout.LayoutLeft[i]);
    if (Layout.LayoutHeight[i] < 0 || Layout.LayoutHeight[i] > 32767)
      return out("LayoutHeight" + at, Layout.LayoutHeight[i]);
    if (Layout.LayoutWidth[i] < 0 || Layout.LayoutWidth[i] > 32767)
      return out("LayoutWidth" + at, Layout.LayoutWidth[i]);
  }
  const SettingsStore& s = Settings;
  const int blockSizes[] = {16, 32, 64, 128, 256};
  bool blockSizeOk = false;
  // Membership in the list counts, not a range: 48 lies between 16 and 256 and is still refused.
  for (int b : blockSizes) blockSizeOk = blockSizeOk || s.BlockSize == b;
  if (!blockSizeOk) return out("BlockSize", s.BlockSize);
  // The rate must follow the block size exactly, as 128 gives 2048. Comparing floats for equality
  // works because the products, at most 4096, have exact float values; a NaN fails as well.
  if (!(s.SampleRate == 16.0f * s.BlockSize)) return "SampleRate = " + std::to_string(s.SampleRate);
  if (s.SampleRateIndex < 1 || s.SampleRateIndex > 5)
    return out("SampleRateIndex", s.SampleRateIndex);

  // The lengths are legal only as pairs: 689 in goes with 1024 out, and 2756 in with 4096 or 4095
  // out. So 689 with 4096 fails although each number is legal elsewhere. The message gives
  // ResampleOutLength whichever part of the rule broke.
  const bool resamplerOk = s.ResampleInLength == s.ResampleInCount &&
                           ((s.ResampleInLength == 689 && s.ResampleOutLength == 1024) ||
                            (s.ResampleInLength == 2756 &&
                             (s.ResampleOutLength == 4096 || s.ResampleOutLength == 4095)));
  if (!resamplerOk) return out("ResampleOutLength", s.ResampleOutLength);

  if (s.InputBufferFrames != 2756) return out("InputBufferFrames", s.InputBufferFrames);
  const int ch = s.WaveInChannels;
  if (ch != 1 && ch != 2) return out("WaveInChannels", ch);
  // With 16-bit samples the whole format follows from the channel count. Two channels give a block
  // of 4 bytes, 176400 bytes per second, buffers of 11024 bytes (2756 frames of 4 bytes) and a
  // stereo flag of 1. A change to one of these fields has to move the others too.
  if (s.WaveInBlockAlign != 2 * ch || s.WaveInBitsPerSample != 16 || s.WaveInBytesPerSample != 2 ||
      s.WaveInBytesPerSecond != 88200 * ch || s.WaveInBufferBytes != 5512 * ch ||
      s.WaveInBufferBytesCopy != 5512 * ch || s.WaveInStereoFlag != ch - 1)
    return out("capture format with channels", ch);
  if (s.StereoInput != 0 && s.StereoInput != 1) return out("StereoInput", s.StereoInput);
  // For these source types StereoInput has to agree with the capture channels; for the others it
  // may be 0 or 1 whatever the channel count. An illegal SourceType just makes this false and is
  // caught by the next check.
  const bool soundCard = (s.SourceType >= 1 && s.SourceType <= 9) || s.SourceType == 92;
  if (soundCard && s.StereoInput != ch - 1) return out("StereoInput", s.StereoInput);

  if (!((s.SourceType >= 0 && s.SourceType <= 12) || s.SourceType == 92))
    return out("SourceType", s.SourceType);
  // Both bounds are inclusive. Brace initialisation refuses narrowing, so a float setting cannot
  // slip into this table and be cut to an integer.
  struct Range {
    const char* Name;
    int Value, Low, High;
  };
  // Displays are sampled rather than swept: FFT and Waterfall are looked at in elements 1 and 4
  // only, and not in every field. A new setting needs its own row here to be covered.
  const Range ranges[] = {
      {"LPInstance", s.LPInstance, 1, 4},
      {"BPInstance", s.BPInstance, 1, 16},
      {"RewardInstance", s.RewardInstance, 1, 8},
      {"SuppressInstance", s.SuppressInstance, 1, 8},
      {"CompareInstance", s.CompareInstance, 1, 2},
      {"Scope1Channel", s.Scope[1].Channel, 1, 8},
      {"Scope2Channel", s.Scope[2].Channel, 1, 8},
      {"Scope1TimeScale", s.Scope[1].TimeScale, 1, 5},
      {"Scope2TimeScale", s.Scope[2].TimeScale, 1, 5},
      {"FFT1VerticalPts", s.FFT[1].VerticalPts, 1, 8},
      {"FFT4VerticalPts", s.FFT[4].VerticalPts, 1, 8},
      {"Waterfall1VerticalPts", s.Waterfall[1].VerticalPts, 1, 8},
      {"Waterfall4ColourMode", s.Waterfall[4].ColourMode, 4, 9},
      {"ChartTimeScale", s.ChartTimeScale, 0, 11},
      {"ChartGainStep", s.ChartGainStep, 1, 8},
      {"EyeCursorClickDelay", s.EyeCursorClickDelay, 1, 10},
      {"EEGCursorClickDelay", s.EEGCursorClickDelay, 0, 10},
      {"VocabularyCommand", s.VocabularyCommand, 0, 6},
      {"VocabularyUser", s.VocabularyUser, 0, 2},
      {"VocabularyEpochs", s.VocabularyEpochs, 1, 120},
      {"Modulation", s.Modulation, 1, 2},
      {"WaveInChannelSelect", s.WaveInChannelSelect, 0, 3},
      {"WindowsVariant", s.WindowsVariant, 4, 5},
      {"EyeCursorSensitivity", s.EyeCursorSensitivity, 1, 25},
      {"EyeCursorSpeed", s.EyeCursorSpeed, 1, 10},
      {"EyeCursorClickMode", s.EyeCursorClickMode, 1, 2},
      {"EEGCursorMoveMode", s.EEGCursorMoveMode, 1, 3},
      {"EEGCursorSpeed", s.EEGCursorSpeed, 1, 10},
      {"EEGCursorDirection", s.EEGCursorDirection, 5, 7},
      {"EEGCursorBalanceMode", s.EEGCursorBalanceMode, 1, 2},
      {"MIDIOutStartProgram", s.MIDIOutStartProgram, 0, 129},
      {"MIDIOutVolume", s.MIDIOutVolume, 10, 180},
      {"VoiceCursorSpeed", s.VoiceCursorSpeed, 1, 10},
      {"VoiceCursorEmgType", s.VoiceCursorEmgType, 0, 2},
      {"VoiceCursorToneMode", s.VoiceCursorToneMode, 0, 1},
  };
  for (const Range& r : ranges) {
    if (r.Value < r.Low || r.Value > r.High) return out(r.Name, r.Value);
  }
  for (int k = 0; k < 4; ++k) {
    // Built anew for each k, because the rows hold copies of the values and not references. The
    // message names the field but not the voice.
    const Range voice[] = {{"MIDIOutChannel", s.MIDIOutChannel[k], 1, 16},
                           {"MIDIOutMode", s.MIDIOutMode[k], 1, 2},
                           {"MIDIOutInstrument", s.MIDIOutInstrument[k], 0, 129},
                           {"MIDIOutGainDb", s.MIDIOutGainDb[k], -100, 100},
                           {"MIDIOutNote", s.MIDIOutNote[k], 36, 96}};
    for (const Range& r : voice) {
      if (r.Value < r.Low || r.Value > r.High) return out(r.Name, r.Value);
    }
  }
  // Reward, Suppress and Avg are checked in elements 1 to 8; element 0 is not looked at. The
  // channel and voice arrays, by contrast, are checked from 0.
  for (int n = 1; n <= 8; ++n) {
    // Only the exact values 1 and 2 pass, so 1.5 and NaN are both reported.
    for (float band : {s.Reward[n].Band, s.Suppress[n].Band, s.Suppress[n].GateBand, s.Avg[n].Band})
      if (band != 1.0f && band != 2.0f) return "a gate or averager band of " + std::to_string(band);
    if (s.Reward[n].Rms > 1 || s.Suppress[n].Rms > 1) return out("an RMS flag of instance", n);
  }
  for (int k = 0; k < 8; ++k) {
    if (s.ChannelGainDb[k] < -100 || s.ChannelGainDb[k] > 100)
      return out("ChannelGainDb", s.ChannelGainDb[k]);
    if (s.ChannelEnable[k] > 1 || s.ChartEnable[k] > 1) return out("a channel flag", k);
  }
  if (s.MIDIOutActive > 1) return out("MIDIOutActive", s.MIDIOutActive);
  for (const auto& channel : s.VocabularyTemplateLength) {
    for (int length : channel) {
      // A length of 0 is legal, and so is 1024 itself.
      if (length < 0 || length > 1024) return out("VocabularyTemplateLength", length);
    }
  }
  for (const char* text : {s.UDPRemoteHost, s.UDPLocalHost, s.TCPRemoteHost, s.TCPLocalHost,
                           s.NeuroServerHost, s.NeuroServerPort}) {
    // The pointers carry no array size, so the 128 bytes to search are given here. A text may thus
    // have at most 127 characters before its NUL; an empty one passes at its first byte.
    if (std::memchr(text, 0, 128) == nullptr) return "a text without its NUL";
  }
  return {};
}
