// Block and terminal numbering of the design catalogue.
//
// Every block is a fixed slot numbered 1..92 and named after its body shape
// (s<Block> without the s). Every pin has a fixed terminal number 1..270,
// named <Block>_<Pin> after its pin shape; the same number names the same pin
// in every design and every design file. Terminal 1 is the output of both
// SingleChanAM and EMG, which never stand on the canvas together.
#pragma once

#include <cstdint>

#include "model/BlockNames.h"

enum class BlockId : std::int32_t {
  None = 0,
#define VARELIUM_BLOCK_ID(block, item) block,
  VARELIUM_BLOCKS(VARELIUM_BLOCK_ID)
#undef VARELIUM_BLOCK_ID
};

enum class TerminalId : std::int32_t {
  None = 0,
  // SingleChanAM
  SingleChanAM_Out1 = 1,
  // SingleChanFM
  SingleChanFM_Out1 = 2,
  // DualChanAM
  DualChanAM_Out1 = 3,
  DualChanAM_Out2 = 4,
  // DualChanFM
  DualChanFM_Out1 = 5,
  DualChanFM_Out2 = 6,
  // FourChanAMStereo
  FourChanAMStereo_Out1 = 7,
  FourChanAMStereo_Out2 = 8,
  FourChanAMStereo_Out3 = 9,
  FourChanAMStereo_Out4 = 10,
  // FourChanFMStereo
  FourChanFMStereo_Out1 = 11,
  FourChanFMStereo_Out2 = 12,
  FourChanFMStereo_Out3 = 13,
  FourChanFMStereo_Out4 = 14,
  // FourChanAMMono
  FourChanAMMono_Out1 = 15,
  FourChanAMMono_Out2 = 16,
  FourChanAMMono_Out3 = 17,
  FourChanAMMono_Out4 = 18,
  // EightChanAMStereo
  EightChanAMStereo_Out1 = 19,
  EightChanAMStereo_Out2 = 20,
  EightChanAMStereo_Out3 = 21,
  EightChanAMStereo_Out4 = 22,
  EightChanAMStereo_Out5 = 23,
  EightChanAMStereo_Out6 = 24,
  EightChanAMStereo_Out7 = 25,
  EightChanAMStereo_Out8 = 26,
  // EightChanAMMix
  EightChanAMMix_Out1 = 27,
  EightChanAMMix_Out2 = 28,
  EightChanAMMix_Out3 = 29,
  EightChanAMMix_Out4 = 30,
  EightChanAMMix_Out5 = 31,
  EightChanAMMix_Out6 = 32,
  EightChanAMMix_Out7 = 33,
  EightChanAMMix_Out8 = 34,
  // TestGen
  TestGen_Out1 = 35,
  TestGen_Out2 = 36,
  TestGen_Out3 = 37,
  TestGen_Out4 = 38,
  // TCPInput
  TCPInput_Out1 = 39,
  TCPInput_Out2 = 40,
  TCPInput_Out3 = 41,
  TCPInput_Out4 = 42,
  TCPInput_Out5 = 43,
  TCPInput_Out6 = 44,
  TCPInput_Out7 = 45,
  TCPInput_Out8 = 46,
  // UDPInput
  UDPInput_Out1 = 47,
  UDPInput_Out2 = 48,
  UDPInput_Out3 = 49,
  UDPInput_Out4 = 50,
  UDPInput_Out5 = 51,
  UDPInput_Out6 = 52,
  UDPInput_Out7 = 53,
  UDPInput_Out8 = 54,
  // LP1
  LP1_In1 = 55,
  LP1_Out1 = 56,
  // LP2
  LP2_In1 = 57,
  LP2_Out1 = 58,
  // LP3
  LP3_In1 = 59,
  LP3_Out1 = 60,
  // LP4
  LP4_In1 = 61,
  LP4_Out1 = 62,
  // BP1
  BP1_In1 = 63,
  BP1_Out1 = 64,
  // BP2
  BP2_In1 = 65,
  BP2_Out1 = 66,
  // BP3
  BP3_In1 = 67,
  BP3_Out1 = 68,
  // BP4
  BP4_In1 = 69,
  BP4_Out1 = 70,
  // BP5
  BP5_In1 = 71,
  BP5_Out1 = 72,
  // BP6
  BP6_In1 = 73,
  BP6_Out1 = 74,
  // BP7
  BP7_In1 = 75,
  BP7_Out1 = 76,
  // BP8
  BP8_In1 = 77,
  BP8_Out1 = 78,
  // BP9
  BP9_In1 = 79,
  BP9_Out1 = 80,
  // BP10
  BP10_In1 = 81,
  BP10_Out1 = 82,
  // BP11
  BP11_In1 = 83,
  BP11_Out1 = 84,
  // BP12
  BP12_In1 = 85,
  BP12_Out1 = 86,
  // BP13
  BP13_In1 = 87,
  BP13_Out1 = 88,
  // BP14
  BP14_In1 = 89,
  BP14_Out1 = 90,
  // BP15
  BP15_In1 = 91,
  BP15_Out1 = 92,
  // BP16
  BP16_In1 = 93,
  BP16_Out1 = 94,
  // Reward1
  Reward1_In1 = 95,
  Reward1_Out1 = 96,
  // Reward2
  Reward2_In1 = 97,
  Reward2_Out1 = 98,
  // Reward3
  Reward3_In1 = 99,
  Reward3_Out1 = 100,
  // Reward4
  Reward4_In1 = 101,
  Reward4_Out1 = 102,
  // Reward5
  Reward5_In1 = 103,
  Reward5_Out1 = 104,
  // Reward6
  Reward6_In1 = 105,
  Reward6_Out1 = 106,
  // Reward7
  Reward7_In1 = 107,
  Reward7_Out1 = 108,
  // Reward8
  Reward8_In1 = 109,
  Reward8_Out1 = 110,
  // Suppress1
  Suppress1_In1 = 111,
  Suppress1_Gate = 112,
  Suppress1_Out1 = 113,
  // Suppress2
  Suppress2_In1 = 114,
  Suppress2_Gate = 115,
  Suppress2_Out1 = 116,
  // Suppress3
  Suppress3_In1 = 117,
  Suppress3_Gate = 118,
  Suppress3_Out1 = 119,
  // Suppress4
  Suppress4_In1 = 120,
  Suppress4_Gate = 121,
  Suppress4_Out1 = 122,
  // Suppress5
  Suppress5_In1 = 123,
  Suppress5_Gate = 124,
  Suppress5_Out1 = 125,
  // Suppress6
  Suppress6_In1 = 126,
  Suppress6_Gate = 127,
  Suppress6_Out1 = 128,
  // Suppress7
  Suppress7_In1 = 129,
  Suppress7_Gate = 130,
  Suppress7_Out1 = 131,
  // Suppress8
  Suppress8_In1 = 132,
  Suppress8_Gate = 133,
  Suppress8_Out1 = 134,
  // FFT1
  FFT1_In1 = 135,
  FFT1_In2 = 136,
  // FFT2
  FFT2_In1 = 137,
  FFT2_In2 = 138,
  // FFT3
  FFT3_In1 = 139,
  FFT3_In2 = 140,
  // FFT4
  FFT4_In1 = 141,
  FFT4_In2 = 142,
  // Scope1
  Scope1_In1 = 151,
  Scope1_In2 = 152,
  Scope1_In3 = 153,
  Scope1_In4 = 154,
  Scope1_In5 = 155,
  Scope1_In6 = 156,
  Scope1_In7 = 157,
  Scope1_In8 = 158,
  // Scope2
  Scope2_In1 = 159,
  Scope2_In2 = 160,
  Scope2_In3 = 161,
  Scope2_In4 = 162,
  Scope2_In5 = 163,
  Scope2_In6 = 164,
  Scope2_In7 = 165,
  Scope2_In8 = 166,
  // Waterfall1
  Waterfall1_In1 = 143,
  Waterfall1_In2 = 144,
  // Waterfall2
  Waterfall2_In1 = 145,
  Waterfall2_In2 = 146,
  // Waterfall3
  Waterfall3_In1 = 147,
  Waterfall3_In2 = 148,
  // Waterfall4
  Waterfall4_In1 = 149,
  Waterfall4_In2 = 150,
  // Bars1
  Bars1_In1 = 191,
  Bars1_In2 = 192,
  // Bars2
  Bars2_In1 = 193,
  Bars2_In2 = 194,
  // Bars3
  Bars3_In1 = 195,
  Bars3_In2 = 196,
  Bars3_In3 = 197,
  Bars3_In4 = 198,
  // Bars4
  Bars4_In1 = 199,
  Bars4_In2 = 200,
  Bars4_In3 = 201,
  Bars4_In4 = 202,
  // MIDIOut
  MIDIOut_In1 = 207,
  MIDIOut_In2 = 208,
  // WaveOut
  WaveOut_In1 = 209,
  WaveOut_In2 = 210,
  // EyeCursor
  EyeCursor_In1 = 203,
  EyeCursor_In2 = 204,
  // EEGCursor
  EEGCursor_In1 = 205,
  EEGCursor_In2 = 206,
  EEGCursor_In3 = 213,
  EEGCursor_In4 = 214,
  // UDPOutput
  UDPOutput_In1 = 183,
  UDPOutput_In2 = 184,
  UDPOutput_In3 = 185,
  UDPOutput_In4 = 186,
  UDPOutput_In5 = 187,
  UDPOutput_In6 = 188,
  UDPOutput_In7 = 189,
  UDPOutput_In8 = 190,
  // TCPOutput
  TCPOutput_In1 = 175,
  TCPOutput_In2 = 176,
  TCPOutput_In3 = 177,
  TCPOutput_In4 = 178,
  TCPOutput_In5 = 179,
  TCPOutput_In6 = 180,
  TCPOutput_In7 = 181,
  TCPOutput_In8 = 182,
  // Temp
  Temp_In1 = 212,
  // GSR
  GSR_In1 = 211,
  // Chart
  Chart_In1 = 167,
  Chart_In2 = 168,
  Chart_In3 = 169,
  Chart_In4 = 170,
  Chart_In5 = 171,
  Chart_In6 = 172,
  Chart_In7 = 173,
  Chart_In8 = 174,
  // Avg1
  Avg1_In1 = 215,
  Avg1_Out1 = 216,
  // Avg2
  Avg2_In1 = 217,
  Avg2_Out1 = 218,
  // Avg3
  Avg3_In1 = 219,
  Avg3_Out1 = 220,
  // Avg4
  Avg4_In1 = 221,
  Avg4_Out1 = 222,
  // Avg5
  Avg5_In1 = 223,
  Avg5_Out1 = 224,
  // Avg6
  Avg6_In1 = 225,
  Avg6_Out1 = 226,
  // Avg7
  Avg7_In1 = 227,
  Avg7_Out1 = 228,
  // Avg8
  Avg8_In1 = 229,
  Avg8_Out1 = 230,
  // Summer1
  Summer1_In1 = 231,
  Summer1_In2 = 232,
  Summer1_Out1 = 233,
  // Summer2
  Summer2_In1 = 234,
  Summer2_In2 = 235,
  Summer2_Out1 = 236,
  // Summer3
  Summer3_In1 = 237,
  Summer3_In2 = 238,
  Summer3_Out1 = 239,
  // Summer4
  Summer4_In1 = 240,
  Summer4_In2 = 241,
  Summer4_Out1 = 242,
  // Sum1
  Sum1_In1 = 243,
  Sum1_In2 = 244,
  Sum1_In3 = 245,
  Sum1_In4 = 246,
  Sum1_Out1 = 247,
  // Sum2
  Sum2_In1 = 248,
  Sum2_In2 = 249,
  Sum2_In3 = 250,
  Sum2_In4 = 251,
  Sum2_Out1 = 252,
  // Compare1
  Compare1_In1 = 253,
  Compare1_In2 = 254,
  Compare1_Out1 = 255,
  // Compare2
  Compare2_In1 = 256,
  Compare2_In2 = 257,
  Compare2_Out1 = 258,
  // FreqCntr1
  FreqCntr1_In1 = 259,
  // FreqCntr2
  FreqCntr2_In1 = 260,
  // NeuroServer
  NeuroServer_In1 = 261,
  NeuroServer_In2 = 262,
  NeuroServer_In3 = 263,
  NeuroServer_In4 = 264,
  NeuroServer_In5 = 265,
  NeuroServer_In6 = 266,
  NeuroServer_In7 = 267,
  NeuroServer_In8 = 268,
  // VoiceCursor
  VoiceCursor_In1 = 269,
  VoiceCursor_In2 = 270,
  // EMG
  EMG_Out1 = 1,
};

inline constexpr int kBlockCount = 92;  // BlockId 1..92
static_assert(static_cast<int>(BlockId::EMG) == kBlockCount, "the block list holds 92 blocks");
inline constexpr int kPinTerminalCount = 270;     // TerminalId 1..270
inline constexpr int kTerminalRecordCount = 300;  // records 0..299 of the terminal table

constexpr std::int32_t ToInt(BlockId id) { return static_cast<std::int32_t>(id); }
constexpr std::int32_t ToInt(TerminalId id) { return static_cast<std::int32_t>(id); }
