// Controls: the common base, graphic controls (painted on their parent's
// surface, no window of their own) and windowed controls (each wraps one
// QWidget).
//
// Painting model. A windowed control that can hold graphic controls (form,
// panel, group box) has a surface: an RGB32 image the size of its client area,
// shown below its child widgets. Invalidate() adds a rectangle to the
// surface's pending region; pending regions are painted when events are
// pumped: cleared to the owner's colour, the owner's PaintWindow (the form's
// OnPaint) runs, then every visible graphic control in it paints, in z-order
// (creation order unless moved). Repaint()/Update() paint the pending region
// at once. Drawing on a canvas outside painting lands on the surface at once.
//
// Mouse. The surface routes presses to the topmost visible, enabled graphic
// control under the pointer (the one created later wins) or to the owner
// itself. A press captures the mouse until every button is released: moves and
// releases go to the pressed control, in its own coordinates, wherever the
// pointer is. A left press and release on the same control clicks it (OnClick
// before OnMouseUp); a double click runs OnDblClick, then OnMouseDown with
// ssDouble.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/virtual_keys.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

class QWidget;
class QRegion;
class QObject;
class QEvent;
class TWinControl;
class ControlSurface;
class WidgetEventFilter;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

class TControl : public TComponent {
  // Declared first: Font below points at it.
  std::unique_ptr<TFont> font_;

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // --- Place. Left/Top are in the parent's client coordinates (a form's: on
  // the screen, of its outer frame).
  virtual int GetLeft() const { return left_; }
  virtual int GetTop() const { return top_; }
  virtual int GetWidth() const { return width_; }
  virtual int GetHeight() const { return height_; }
  void SetLeft(int v) { SetBounds(v, GetTop(), GetWidth(), GetHeight()); }
  void SetTop(int v) { SetBounds(GetLeft(), v, GetWidth(), GetHeight()); }
  void SetWidth(int v) { SetBounds(GetLeft(), GetTop(), v, GetHeight()); }
  void SetHeight(int v) { SetBounds(GetLeft(), GetTop(), GetWidth(), v); }
  // Moves and sizes in one step (one invalidation, one resize event).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect GetBoundsRect() const {
    return TRect(GetLeft(), GetTop(), GetLeft() + GetWidth(), GetTop() + GetHeight());
  }
  void SetBoundsRect(TRect r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual int GetClientWidth() const { return GetWidth(); }
  virtual int GetClientHeight() const { return GetHeight(); }
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  TRect GetClientRect() const { return TRect(0, 0, GetClientWidth(), GetClientHeight()); }
  // The offset of the client area from the outer top-left corner (a form's
  // frame, caption and menu bar).
  virtual TPoint ClientOrigin() const;

  Property<&TControl::GetLeft, &TControl::SetLeft> Left{this};
  Property<&TControl::GetTop, &TControl::SetTop> Top{this};
  Property<&TControl::GetWidth, &TControl::SetWidth> Width{this};
  Property<&TControl::GetHeight, &TControl::SetHeight> Height{this};
  Property<&TControl::GetBoundsRect, &TControl::SetBoundsRect> BoundsRect{this};
  Property<&TControl::GetClientWidth, &TControl::SetClientWidth> ClientWidth{this};
  Property<&TControl::GetClientHeight, &TControl::SetClientHeight> ClientHeight{this};
  ReadOnlyProperty<&TControl::GetClientRect> ClientRect{this};

  TPoint ClientToScreen(const TPoint& p) const;
  TPoint ScreenToClient(const TPoint& p) const;

  // --- State.
  bool GetVisible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  TWinControl* GetParent() const { return parent_; }
  virtual void SetParent(TWinControl* p);
  // Caption and Text are one string.
  AnsiString GetText() const { return text_; }
  virtual void SetText(const AnsiString& v);
  TColor GetColor() const { return color_; }
  virtual void SetColor(TColor v);
  bool GetParentColor() const { return parent_color_; }
  void SetParentColor(bool v);
  bool GetParentFont() const { return parent_font_; }
  void SetParentFont(bool v);
  AnsiString GetHint() const { return hint_; }
  virtual void SetHint(const AnsiString& v);
  bool GetShowHint() const { return show_hint_; }
  virtual void SetShowHint(bool v);
  TCursor GetCursor() const { return cursor_; }
  virtual void SetCursor(TCursor v);
  TAlign GetAlign() const { return align_; }
  void SetAlign(TAlign v);

  Property<&TControl::GetVisible, &TControl::SetVisible> Visible{this};
  Property<&TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
  Property<&TControl::GetParent, &TControl::SetParent> Parent{this};
  Property<&TControl::GetText, &TControl::SetText> Caption{this};
  Property<&TControl::GetText, &TControl::SetText> Text{this};
  Property<&TControl::GetColor, &TControl::SetColor> Color{this};
  Property<&TControl::GetParentColor, &TControl::SetParentColor> ParentColor{this};
  Property<&TControl::GetParentFont, &TControl::SetParentFont> ParentFont{this};
  Property<&TControl::GetHint, &TControl::SetHint> Hint{this};
  Property<&TControl::GetShowHint, &TControl::SetShowHint> ShowHint{this};
  Property<&TControl::GetCursor, &TControl::SetCursor> Cursor{this};
  Property<&TControl::GetAlign, &TControl::SetAlign> Align{this};

  // The control's font; changes reach the control (repaint, widget font).
  TFont* const Font;
  friend class TWinControl;

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  // Top or bottom of the z-order among its siblings of the same kind
  // (graphic controls always stay below windowed ones).
  virtual void BringToFront();
  virtual void SendToBack();

  // Marks the control's area for painting when events are pumped.
  virtual void Invalidate();
  // Paints the control's area now, with everything else pending on the same
  // surface (clear, OnPaint, graphic controls).
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints what is pending on the control's surface now.
  virtual void Update();

  // --- Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

  // Default actions behind the events; the surface and windowed controls call
  // these with client coordinates. Overrides must call the base to keep the
  // events firing. Exceptions from handlers are reported, not thrown.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  bool SetParentComponent(TComponent* parent) override;
  void Loaded() override;

  // Changes of the parent's colour and font reach children that follow them.
  virtual void ParentColorChanged();
  virtual void ParentFontChanged();
  // Scales place, size and (unless it follows its parent) font by M/D.
  virtual void ChangeScale(int M, int D);

 protected:
  // Called after the bounds changed (old bounds given); graphic controls
  // invalidate old and new area, windowed controls move their widget.
  virtual void BoundsChanged(const TRect& old);
  virtual void FontChanged();
  virtual void TextChanged();
  virtual void ColorChanged();
  // The surface that shows this control (its parent's), or nullptr.
  ControlSurface* ParentSurface() const;
  // The text without a copy.
  const AnsiString& TextRef() const { return text_; }

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parent_color_ = true;
  bool parent_font_ = true;
  bool updating_from_parent_ = false;

 private:
  TWinControl* parent_ = nullptr;
  AnsiString text_;
  AnsiString hint_;
  bool show_hint_ = false;
  TCursor cursor_ = crDefault;
  TAlign align_ = alNone;
};

// A control drawn on its parent's surface. Subclasses override Paint() and
// draw on Canvas, whose (0, 0) is the control's top-left corner and whose
// clip is the control's rectangle (within what is being painted).
class TGraphicControl : public TControl {
  // Declared first: the canvas below draws through it.
  class Device;
  std::unique_ptr<Device> device_;

 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TCanvas* const Canvas;

  void Invalidate() override;
  void Repaint() override;

  // Paints the control; called by the surface with Canvas clipped to the
  // area being painted.
  virtual void Paint() {}
  // Whether a point (control coordinates) hits the control.
  virtual bool HitTest(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight();
  }

 protected:
  void BoundsChanged(const TRect& old) override;
  void FontChanged() override;
  void ColorChanged() override;
  void TextChanged() override;
};

// A control with a QWidget of its own. A subclass creates its widget in its
// constructor and hands it over with SetWidget() (plain widgets: buttons,
// memos) or CreateSurfaceWidget() (containers of graphic controls: panels,
// group boxes). The control then owns the widget, keeps its geometry, visibility,
// enabled state, font, colour, hint and cursor in step, and turns its mouse,
// key and focus events into MouseDown/KeyDown/OnEnter etc. (without
// consuming them, so the widget still works; a key handler that sets Key to 0
// consumes the key).
class TWinControl : public TControl {
 public:
  // Brings a widget that defers its updates while hidden up to date (an
  // image of the window is about to be taken).
  virtual void CatchUpWidget() {}
  explicit TWinControl(TComponent* AOwner);
  // Destroys child controls first, then the widget.
  ~TWinControl() override;

  // The widget, brought up to date first (its owner is about to use it).
  QWidget* GetHandle() const {
    const_cast<TWinControl*>(this)->CatchUpWidget();
    return widget_;
  }
  ReadOnlyProperty<&TWinControl::GetHandle> Handle{this};
  bool HandleAllocated() const { return widget_ != nullptr; }
  // Where child widgets go (the client area).
  virtual QWidget* ClientWidget() const { return widget_; }
  // The surface of this container, or nullptr for a plain widget.
  ControlSurface* Surface() const { return surface_; }

  // Children in z-order, graphic controls first (bottom to top), then windowed.
  int GetControlCount() const { return static_cast<int>(controls_.size()); }
  ReadOnlyProperty<&TWinControl::GetControlCount> ControlCount{this};
  TControl* Control(int index) const { return controls_.at(static_cast<size_t>(index)); }
  const std::vector<TControl*>& Controls() const { return controls_; }

  void SetFocus();
  bool Focused() const;
  bool GetTabStop() const { return tab_stop_; }
  void SetTabStop(bool v);
  int GetTabOrder() const { return tab_order_; }
  void SetTabOrder(int v) { tab_order_ = v; }
  Property<&TWinControl::GetTabStop, &TWinControl::SetTabStop> TabStop{this};
  Property<&TWinControl::GetTabOrder, &TWinControl::SetTabOrder> TabOrder{this};

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();

  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void SetHint(const AnsiString& v) override;
  void SetShowHint(bool v) override;
  void SetCursor(TCursor v) override;
  void BringToFront() override;
  void SendToBack() override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;

  // Lays out children with Align != alNone in the client area: top and
  // bottom ones keep their height, left and right ones their width, each
  // against its edge of what is left; client ones fill the rest. Any change
  // of an aligned child's bounds realigns, so a place set by code on an
  // aligned child gives way to its alignment.
  void Realign();
  // Scales the control and its children (places, sizes, fonts) by M/D.
  virtual void ScaleBy(int M, int D);
  void ChangeScale(int M, int D) override;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  void Loaded() override;

  // Called by the surface before the graphic controls paint: the control's
  // own drawing on its client area (a form's OnPaint, a panel's bevel).
  virtual void PaintWindow(TCanvas* canvas) {}
  // The canvas on the surface's client area (containers only).
  TCanvas* SurfaceCanvas() const;

  // --- Used by TControl to keep the child list.
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  // Moves a child to the top or bottom of its kind (graphic or windowed).
  void ChangeZOrder(TControl* c, bool toFront);
  // Places a child widget by its control's bounds (client coordinates, shown
  // from the surface's scroll position on).
  virtual void PlaceChildWidget(TWinControl* child);
  // A child was placed, sized, shown, hidden, aligned, added or removed
  // (nullptr: its alignment changed). A form that scrolls looks again at
  // how far its controls reach.
  virtual void ControlPlaceChanged(TControl* c) {}
  // The rectangle Realign lays aligned children out in: the client area, or
  // the whole reach of a scrolled form's client area.
  virtual TRect AlignClientRect() const { return GetClientRect(); }

 protected:
  // Takes ownership of a plain widget (no surface).
  void SetWidget(QWidget* widget);
  // Also turns the mouse and key events of an inner widget (a spin box's
  // edit field, a scroll area's viewport) into this control's events.
  void WatchWidget(QWidget* inner);
  // Creates the surface widget and makes it this control's widget.
  void CreateSurfaceWidget();
  // For forms: the surface lives inside another (top-level) widget, which
  // becomes the control's widget; Qt deletes the surface with it.
  void AdoptSurface(ControlSurface* surface, QWidget* widget);

  void BoundsChanged(const TRect& old) override;
  void FontChanged() override;
  void ColorChanged() override;
  void TextChanged() override;
  // Applies the control's colour to a plain widget's palette; override to
  // pick the role (a button's face, an edit's base).
  virtual void ApplyColorToWidget();
  // Forwarded events of the widget (already filtered by the control).
  friend class WidgetEventFilter;
  virtual bool WidgetEvent(QObject* watched, QEvent* event);

  // Cleared when Qt destroys the widget first.
  QWidget* widget_ = nullptr;
  bool realigning_ = false;
  bool realign_again_ = false;  // asked for while a realignment ran

 private:
  void ApplyCommonWidgetState();
  // One pass of Realign.
  void AlignChildren();
  std::vector<TControl*> controls_;
  ControlSurface* surface_ = nullptr;  // owned through widget_
  std::unique_ptr<WidgetEventFilter> filter_;
  bool tab_stop_ = false;
  int tab_order_ = 0;
  bool resending_key_ = false;
};

// Qt keyboard modifiers and mouse buttons as a shift state.
TShiftState ShiftStateFromQt(int modifiers, int buttons);
// A Qt key code as a virtual key code (0 when it has none).
uint16_t VirtualKeyFromQt(int qtKey);
