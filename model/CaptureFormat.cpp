/*
 * Copies one ready-made capture format into the settings store field by field, computing nothing
 * itself.
 */
#include "model/CaptureFormat.h"

#include "model/SettingsStore.h"

void StoreCaptureFormat(SettingsStore& s, const CaptureFormat& f) {
  s.WaveInChannels = f.Channels;
  s.WaveInBlockAlign = f.BlockAlign;
  s.WaveInBitsPerSample = f.BitsPerSample;
  s.WaveInBytesPerSample = f.BytesPerSample;
  s.WaveInBytesPerSecond = f.BytesPerSecond;
  // Held in 16 bits: 2756 frames make 5512 bytes in mono, 11024 in stereo.
  s.WaveInBufferBytes = f.BufferBytes;
  s.WaveInStereoFlag = f.StereoFlag;
  s.WaveInBufferBytesCopy = f.BufferBytesCopy;
}
