// The design canvas: the window `DesignForm` on which blocks are placed and
// wired. Its client area is one paint box on which every wire and rubber
// band is drawn with an inverting pen, so drawing a line twice removes it;
// the blocks are the window's own pre-built shapes and labels, shown and
// hidden per block.
//
// The canvas core lives here: the wire primitives, the redraw and unselect
// passes, the wire hit test, the paint, resize and pop-up handlers, copying
// and saving the canvas image, and the table from terminal numbers to pin
// shapes. What a press, a drag or a drop on a block does is the block canvas
// behaviour (blocks/), which plugs in through CanvasBlockHandlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "design/BlockParts.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicControls.h"

class TBitmap;
class TDesignForm;
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TSaveDialog;

// --- Wire primitives --------------------------------------------------------
// Every wire is drawn in pen mode pmNotXor; navy, 1 pixel, or red, 2 pixels
// while selected. Points are canvas coordinates (the window's client
// coordinates, where block parts lie), wherever the paint box begins.

// Draws one navy line from (x1, y1) to (x2, y2) (the end point left out) and
// remembers both points in `line`. Drawing it again erases it. The pen's
// colour, width and mode are restored afterwards.
void DrawWire(TLineElement* line, TPaintBox* box, int x1, int y1, int x2, int y2);
// Turns the selection look of the line last drawn with `line` on (on = 1:
// the navy line becomes red and 2 pixels wide) or off (any other value).
void HighlightWire(TLineElement* line, TPaintBox* box, std::uint8_t on);
// With selected = 1, removes a highlighted line from the canvas (its plain
// line went with the highlight); otherwise does nothing.
void EraseSelectedWire(TLineElement* line, TPaintBox* box, std::uint8_t selected);

// --- Terminal number to pin shape ------------------------------------------
// Entries 1..270 name the pin shape of that terminal; 0 and 271..299 none.
// Terminal 1 is the output of SingleChanAM and of EMG: its entry follows the
// source of the design, SingleChanAM's pin while SourceType is 1 and EMG's
// otherwise, whenever it is read.
class TerminalShapeTable {
 public:
  TShape* operator[](std::int64_t terminal) const;
  void Clear();
  void Set(std::int64_t terminal, TShape* shape);
  // The two pins that share terminal 1.
  void SetTerminalOne(TShape* singleChanAm, TShape* emg);

 private:
  std::array<TShape*, kTerminalCount> shapes_{};
  TShape* singleChanAmOut1_ = nullptr;
  TShape* emgOut1_ = nullptr;
};

extern TerminalShapeTable TerminalShapes;

// --- The block canvas behaviour --------------------------------------------
// Every part of every block delivers its mouse events here: the body, title
// bar, caption and pin labels to the block's handlers, each pin to its own.
// The pop-up menu's Properties and Delete commands come here too. The block
// canvas behaviour (blocks/) installs its implementation with
// Service<CanvasBlockHandlers>::Replace; until then nothing happens.
class CanvasBlockHandlers {
 public:
  virtual ~CanvasBlockHandlers() = default;
  virtual void BlockMouseDown(TDesignForm& form, BlockId block, TObject* Sender,
                              TMouseButton Button, TShiftState Shift, int X, int Y) {}
  virtual void BlockMouseMove(TDesignForm& form, BlockId block, TObject* Sender, TShiftState Shift,
                              int X, int Y) {}
  virtual void BlockMouseUp(TDesignForm& form, BlockId block, TObject* Sender, TMouseButton Button,
                            TShiftState Shift, int X, int Y) {}
  // `pin` indexes the row's pins (inputs first, then outputs).
  virtual void PinMouseDown(TDesignForm& form, BlockId block, int pin, TObject* Sender,
                            TMouseButton Button, TShiftState Shift, int X, int Y) {}
  virtual void PinMouseMove(TDesignForm& form, BlockId block, int pin, TObject* Sender,
                            TShiftState Shift, int X, int Y) {}
  virtual void PinMouseUp(TDesignForm& form, BlockId block, int pin, TObject* Sender,
                          TMouseButton Button, TShiftState Shift, int X, int Y) {}
  virtual void Properties(TDesignForm& form, TObject* Sender) {}
  virtual void Delete(TDesignForm& form, TObject* Sender) {}
};

// --- The canvas's paint box -------------------------------------------------
// Fills the client area, reaching every block: it begins at the canvas's
// start (0, 0) unless a block lies before it, left or above, where a design
// file may place one. It lies above the block parts, so the wires it paints
// lie above them exactly as the wires drawn between paints do; a press over
// a visible block part passes through to that part.
class TDesignPaintBox : public TPaintBox {
 public:
  explicit TDesignPaintBox(TComponent* AOwner) : TPaintBox(AOwner) {}
  bool HitTest(int X, int Y) const override;
};

// --- The window -------------------------------------------------------------
class TDesignForm : public TForm {
 public:
  explicit TDesignForm(TComponent* Owner);
  ~TDesignForm() override;

  // Components of the window's resource.
  TPaintBox* DesignPaintBox = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* CopyGrahic1 = nullptr;
  TMenuItem* SaveGraphic1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TPopupMenu* ElementPopupMenu = nullptr;
  TMenuItem* Properties1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Delete1 = nullptr;
  TSaveDialog* SaveGraphicsDialog = nullptr;

  // --- Canvas core.
  // Draws every wire once (records 1..299 with Connected = 1, ascending):
  // one call draws them all, the next erases them all.
  void RedrawAllWires();
  // Clears every wire selection and turns its highlight off.
  void UnselectWires();
  // Distance in whole pixels from (x, y) to the wire from start to end,
  // measured at 200 points along it (the end point itself is not sampled).
  int DistanceToWire(int x, int y, TPoint start, TPoint end);
  // Fills TerminalShapes from the pin shapes of the window.
  void BuildTerminalShapeTable();
  // The block part the canvas shows at (x, y): the topmost visible one there
  // (blocks lie in BlockId order, each one's pins and labels above its
  // body), or nullptr where only the paint box is.
  const TControl* PartAt(int x, int y) const;
  // Where canvas point (x, y) is shown in the window's client area: the
  // canvas scrolls when blocks lie beyond the window, while every place on
  // it (parts, wires, hit boxes) stays in canvas coordinates.
  TPoint ShownAt(int x, int y) const;

  // --- Handlers bound in the resource.
  void FormResize(TObject* Sender);
  void DesignPaintBoxPaint(TObject* Sender);
  void DesignPaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
  void ElementPopupMenuPopup(TObject* Sender);
  void CopyGrahic1Click(TObject* Sender);
  void SaveGraphic1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Properties1Click(TObject* Sender);
  void Delete1Click(TObject* Sender);

  // --- Block parts.
  const BlockPartSet& PartsOf(BlockId id) const { return parts_.Of(id); }
  TShape* BodyOf(BlockId id) const { return parts_.Of(id).Body; }
  // Show<Block>, Layout<Block> and Hide<Block> of any block.
  void ShowBlock(BlockId id) { parts_.Show(id); }
  void LayoutBlock(BlockId id) { parts_.Layout(id); }
  void HideBlock(BlockId id) { parts_.Hide(id); }
#define VARELIUM_BLOCK_OPERATIONS(name, ...)          \
  void Show##name() { ShowBlock(BlockId::name); }     \
  void Layout##name() { LayoutBlock(BlockId::name); } \
  void Hide##name() { HideBlock(BlockId::name); }
  VARELIUM_BLOCKS(VARELIUM_BLOCK_OPERATIONS)
#undef VARELIUM_BLOCK_OPERATIONS

  // The handlers of the block parts under their names (s<Block>MouseDown,
  // s<Block>_<Pin>MouseUp, ...); a null function for an unknown name.
  TMouseEvent MouseHandler(const std::string& name) const;
  TMouseMoveEvent MouseMoveHandler(const std::string& name) const;

  // --- Drag state used by the block handlers.
  TPoint GrabPoint;  // press position on a block, in the pressed part's coordinates
  TPoint BandStart;  // fixed end of the rubber band (canvas coordinates)
  TPoint BandEnd;    // moving end of the rubber band

  // The rubber band from BandStart to BandEnd, drawn with the wire pen.
  // StartBand fixes both ends at `at` (a band of no length, drawn as
  // nothing); MoveBand erases the band with `line` and draws it again to
  // `to`; EraseBand takes it off the canvas. BandShown: a band is on it.
  void StartBand(TPoint at);
  void MoveBand(TLineElement* line, TPoint to);
  void EraseBand(TLineElement* line);
  bool BandShown() const { return bandShown_; }
  // Draws the wire of record n once in its look: navy, or red and 2 pixels
  // wide while selected (drawing it again erases it).
  void DrawRecordWire(int n);

  // --- Copying and saving the canvas image: the part of the canvas in view.
  TBitmap* CanvasBitmap = nullptr;
  TRect CopySourceRect;
  TRect CopyDestRect;

 private:
  void BindPartHandlers();
  void CopyCanvasToBitmap();
  // Draws what the canvas shows besides the parts: every recorded wire in its
  // look and the rubber band, as they stand between two handler steps.
  void PaintWires();

  BlockParts parts_;
  // Odd number of RedrawAllWires calls so far: the recorded wires are off the
  // canvas (between the erase and the redraw of one handler step).
  bool wiresLifted_ = false;
  bool bandShown_ = false;
};

extern TDesignForm* DesignForm;
