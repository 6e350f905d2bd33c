// What the block commands (Insert, Properties, Delete) use of the rest of the
// program: the main window's STOP, the windows that blocks open, the filter
// designs of the main window, the TCP input link, the source stage's channel
// buffers and the TCP output packet. The main window provides it; tests use
// a recording fake.
#pragma once

#include "model/BlockTypeTable.h"

class TForm;
class TObject;

class BlockCommandHost {
 public:
  virtual ~BlockCommandHost() = default;

  // The main window's StopBtnClick: asks the run in progress to end.
  virtual void StopBtnClick(TObject* Sender) = 0;
  // The window that Properties shows and Delete closes, or nullptr.
  virtual TForm* BlockWindowForm(BlockWindow window) = 0;
  // The main window's redesign of the carrier filters of SourceType, and of
  // the LP and BP block filters at the current SampleRate.
  virtual void ConfigureSourceFilters() = 0;
  virtual void DesignBlockFilters() = 0;
  // Closes the TCP input link (TcpClient1 Connected := false).
  virtual void DisconnectTcpInput() = 0;
  // Writes the TCP output packet's tag and source fields, counter 0.
  virtual void PrepareTcpPacketHeader() = 0;
};
