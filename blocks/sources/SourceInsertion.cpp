/*
 * Applies one row of the source table to the global settings, then has the source's filters
 * designed and its outputs wired. The row holds its capture and filter choices as enums, which two
 * switch helpers turn into settings writes or calls on the host. The order is fixed: settings
 * first, filter steps next, output wiring after them, and the TCP input is dropped last if the row
 * asks for it. A zero modulation, sample rate or resampler length in the row leaves the current
 * setting alone.
 */
#include "blocks/sources/SourceInsertion.h"

#include "blocks/BlockCommandHost.h"
#include "engine/SourceBuffers.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/SourceTypes.h"

namespace {

void WriteCaptureFormat(bool stereo) {
  Settings.StereoInput = stereo ? 1 : 0;
  StoreCaptureFormat(Settings, CaptureFormatFor(stereo ? 2 : 1, Derived.WaveInSampleRate,
                                                Settings.InputBufferFrames));
  // Selects 1 for stereo and 0 for mono; StereoLeft then replaces the 1 with 2.
  Settings.WaveInChannelSelect = stereo ? 1 : 0;
}

void WriteCapture(SourceCapture capture) {
  switch (capture) {
    case SourceCapture::Keep:
      break;
    case SourceCapture::MonoOnly:
      // Clears just the flag; the stored capture format and the channel selector keep their
      // values.
      Settings.StereoInput = 0;
      break;
    case SourceCapture::Mono:
      WriteCaptureFormat(false);
      break;
    case SourceCapture::Stereo:
      WriteCaptureFormat(true);
      break;
    case SourceCapture::StereoLeft:
      WriteCaptureFormat(true);
      // Has to follow WriteCaptureFormat, which sets the selector to 1.
      Settings.WaveInChannelSelect = 2;
      break;
  }
}

void RunFilterStep(SourceFilterStep step, BlockId source, BlockCommandHost& host) {
  switch (step) {
    case SourceFilterStep::None:
      break;
    case SourceFilterStep::ConfigureSourceFilters:
      host.ConfigureSourceFilters();
      break;
    case SourceFilterStep::DesignBlockFilters:
      host.DesignBlockFilters();
      break;
    case SourceFilterStep::UnitBands:
      DesignUnitBands(ToInt(source));
      break;
  }
}

}  // namespace

void ApplySourceInsertion(BlockId source, BlockCommandHost& host) {
  const SourceTypeRow* row = FindSourceType(ToInt(source));
  // An id without a row, or a row of kind None, changes no setting and no wiring.
  if (row == nullptr || row->Kind == SourceKind::None) return;

  Settings.SourceType = row->Type;
  if (row->Modulation != 0) Settings.Modulation = row->Modulation;
  WriteCapture(row->Capture);
  if (row->Rate.SampleRate != 0.0f) StoreProcessingRate(Settings, row->Rate);
  if (row->Resampler.In != 0) StoreResampler(Settings, row->Resampler);

  for (SourceFilterStep step : row->Filters) RunFilterStep(step, source, host);

  WireSourceOutputs(row->Type);
  if (row->DisconnectsTcpInput) host.DisconnectTcpInput();
}
