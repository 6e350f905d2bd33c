// Forms (top-level windows) and the application object.
#pragma once

#include <any>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/SysUtils.h"

class FormWindow;
class QScrollBar;
class TForm;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Frame sizes of a form, by border style: side border and caption height.
// Width = ClientWidth + 2 * border; Height = ClientHeight + caption +
// 2 * border (+ the menu bar height when the form has a main menu).
struct FormFrame {
  int border;
  int caption;
};
FormFrame FrameOf(TFormBorderStyle style);
inline constexpr int kMenuBarHeight = 20;
// The thickness of a form's scroll bars, and how far one step of them (a
// click on an arrow, a third of a wheel notch) scrolls.
inline constexpr int kScrollBarSize = 16;
inline constexpr int kScrollStep = 20;

// One of a form's two scroll bars. A form scrolls when its controls reach
// past its client area: Start and Range are how far the client area reaches
// along the bar's axis, Start left or up (the least Left or Top of a visible
// control that keeps its own place, Align alNone, where that lies before 0,
// else 0), Range right or down (the farthest right or bottom edge of such a
// control). The reach always spans the view at 0, and where the view lies
// farther out on either side, it spans that too. Position is the client
// coordinate shown at the left or top edge, from Start to Range less the
// client size; 0, the start of the client area, unless the user scrolls. The
// bar is shown while a control lies beyond the view on that axis or the view
// is scrolled away from 0. Controls keep their places: scrolling changes what
// is shown, never a Left or Top.
class TControlScrollBar {
 public:
  TControlScrollBar(const TControlScrollBar&) = delete;
  int GetPosition() const { return position_; }
  // Scrolls, kept within Start..Range less the client size.
  void SetPosition(int v);
  int GetStart() const { return start_; }
  int GetRange() const { return range_; }
  bool IsScrollBarVisible() const { return shown_; }
  Property<&TControlScrollBar::GetPosition, &TControlScrollBar::SetPosition> Position{this};
  ReadOnlyProperty<&TControlScrollBar::GetStart> Start{this};
  ReadOnlyProperty<&TControlScrollBar::GetRange> Range{this};

 private:
  friend class TForm;
  friend class FormWindow;
  TControlScrollBar(TForm& form, bool horizontal) : form_(form), horizontal_(horizontal) {}
  TForm& form_;
  const bool horizontal_;
  QScrollBar* bar_ = nullptr;  // owned by the form's window
  int start_ = 0;
  int range_ = 0;
  int position_ = 0;
  bool shown_ = false;
};

// A top-level window. Left/Top/Width/Height are the outer frame;
// ClientWidth/ClientHeight the inside below the menu bar. Setting Visible true
// runs OnShow (once per hide-and-show); setting it false runs OnHide but no
// OnClose; the user's close runs OnClose with its action (caHide by default;
// closing the main form terminates the application).
//
// A derived form binds its handlers and component fields, then loads its
// resource, in its constructor. A member whose name is its name in the
// resource is bound with VARELIUM_BIND_HANDLER / VARELIUM_BIND (below), which
// write the name once; names built at run time use Bind / BindComponent:
//   TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
//     VARELIUM_BIND_HANDLER(StartBtnClick);
//     VARELIUM_BIND(StartBtn);
//     BindComponent("Chan" + std::to_string(n) + "Memo", ChanMemo[n - 1]);
//     LoadFormResource("TMainForm");
//     ... constructor body: controls exist here ...
//   }
// OnCreate runs after the constructor (Application->CreateForm or
// AfterConstruction()), then the form shows if its resource says Visible.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  // Destroys the controls and the window. OnDestroy runs in
  // BeforeDestruction (the owner's DestroyComponents calls it), while the
  // derived form still exists.
  ~TForm() override;
  void BeforeDestruction() override;

  // Runs OnCreate and applies the resource's visibility. CreateForm calls it.
  virtual void AfterConstruction();

  int GetLeft() const override;
  int GetTop() const override;
  // The client area in view: the inside of the frame below the menu bar,
  // less the scroll bars that are shown.
  int GetClientWidth() const override;
  int GetClientHeight() const override;
  TPoint ClientOrigin() const override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool v) override;
  void SetText(const AnsiString& v) override;
  QWidget* ClientWidget() const override;

  TFormBorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons GetBorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons v);
  TPosition GetPosition() const { return position_; }
  void SetPosition(TPosition v) { position_ = v; }
  TFormStyle GetFormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle v);
  TWindowState GetWindowState() const;
  void SetWindowState(TWindowState v);
  bool GetKeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { key_preview_ = v; }
  // The form's main menu component (a TMainMenu); the menu installs its bar
  // with SetMenuBarWidget.
  TComponent* GetMenu() const { return menu_; }
  void SetMenu(TComponent* m);

  Property<&TForm::GetBorderStyle, &TForm::SetBorderStyle> BorderStyle{this};
  Property<&TForm::GetBorderIcons, &TForm::SetBorderIcons> BorderIcons{this};
  Property<&TForm::GetPosition, &TForm::SetPosition> Position{this};
  Property<&TForm::GetFormStyle, &TForm::SetFormStyle> FormStyle{this};
  Property<&TForm::GetWindowState, &TForm::SetWindowState> WindowState{this};
  Property<&TForm::GetKeyPreview, &TForm::SetKeyPreview> KeyPreview{this};
  Property<&TForm::GetMenu, &TForm::SetMenu> Menu{this};

  // The form's scroll bars (see TControlScrollBar).
  TControlScrollBar* const HorzScrollBar{&horz_scroll_};
  TControlScrollBar* const VertScrollBar{&vert_scroll_};

  // The canvas on the client area's surface.
  TCanvas* GetCanvas() const { return SurfaceCanvas(); }
  ReadOnlyProperty<&TForm::GetCanvas> Canvas{this};

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

  // The user's close: runs OnClose and acts on its action.
  void Close();
  // Visible and in front.
  void Show();
  // An image of the client area, freshly painted (background, OnPaint,
  // graphic controls), with the windowed controls on it. The caller owns it.
  TBitmap* GetFormImage();
  void ChangeScale(int M, int D) override;
  void BringToFront() override;

  // Installs the menu bar widget (TMainMenu calls this) above the client
  // area; nullptr removes it. The client area shrinks by kMenuBarHeight.
  void SetMenuBarWidget(QWidget* bar);

  // --- Handlers and component fields bound by name (see above).
  template <class F, class... A>
  void Bind(const std::string& name, void (F::*method)(A...)) {
    F* self = static_cast<F*>(this);
    handlers_[name] = std::function<void(A...)>(
        [self, method](A... args) { (self->*method)(std::forward<A>(args)...); });
  }
  template <class... A>
  void Bind(const std::string& name, std::function<void(A...)> handler) {
    handlers_[name] = std::move(handler);
  }
  template <class T>
  void BindComponent(const std::string& name, T*& field) {
    fields_.push_back({name, typeid(T).name(), [&field](TComponent* c) {
                         field = dynamic_cast<T*>(c);
                         return field != nullptr;
                       }});
  }
  // Binding a member under its own name: VARELIUM_BIND_HANDLER(StartBtnClick)
  // is Bind("StartBtnClick", &TMainForm::StartBtnClick) and
  // VARELIUM_BIND(StartBtn) is BindComponent("StartBtn", StartBtn), used
  // inside the form's own member functions. A misspelt member fails to
  // compile instead of failing when the window is created.
#define VARELIUM_BIND_HANDLER(method) Bind(#method, &std::remove_pointer_t<decltype(this)>::method)
#define VARELIUM_BIND(field) BindComponent(#field, field)

  // Reads the resource registered under className: creates the controls,
  // sets their properties, binds handlers and fills the bound fields.
  // Unknown classes, properties, handlers or fields raise EResourceError
  // naming the resource and line.
  void LoadFormResource(const std::string& className);
  // A handler bound under the name, as the event type, or a null function.
  const std::any* FindHandler(const std::string& name) const;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  void Loaded() override;
  void PaintWindow(TCanvas* canvas) override;

  // The top-level window (the client surface and menu bar are inside it).
  QWidget* Window() const;
  // Called by the window: the user's close request, moves and resizes.
  void WindowCloseRequested();
  void WindowMoved(int x, int y);
  void WindowResized(int clientWidth, int clientHeight);
  void WindowActivated(bool active);
  // A turn of the mouse wheel over the client area (eighths of a degree, as
  // Qt gives them): scrolls down or up, or sideways for a horizontal wheel
  // or with Shift held. False when the form cannot scroll that way.
  bool WindowWheel(int deltaX, int deltaY, bool shift);

  void ControlPlaceChanged(TControl* c) override;
  TRect AlignClientRect() const override;

 protected:
  void BoundsChanged(const TRect& old) override;
  void ColorChanged() override;

 private:
  struct FieldBinding {
    std::string name;
    const char* type;
    std::function<bool(TComponent*)> assign;
  };
  friend class FormWindow;
  friend class TControlScrollBar;
  void ApplyWindowFlags();
  void ApplyGeometry();
  void PlaceByPosition();
  int MenuHeight() const;
  // The inside of the frame below the menu bar, scroll bars included.
  int FrameClientWidth() const;
  int FrameClientHeight() const;
  // Shows or hides the scroll bars and sets their ranges from where the
  // controls reach; when the client area in view changes, the controls are
  // realigned and OnResize runs. A change of a control asks for it once the
  // handler under way has returned (ScheduleScrollBars).
  void AdjustScrollBars();
  void AdjustScrollBarsOnce();
  void ScheduleScrollBars();
  // Shows the client area from the bars' positions on.
  void ScrollToPositions();
  void ScrollBarMoved(TControlScrollBar& bar, int value);
  // The resize events of the window's windowed controls and then of the
  // window itself, once, before the window is first shown.
  void AnnounceFirstSize();

  TControlScrollBar horz_scroll_{*this, true};
  TControlScrollBar vert_scroll_{*this, false};
  FormWindow* window_;                // owned through widget_
  QWidget* scroll_corner_ = nullptr;  // owned by window_
  bool adjusting_scroll_ = false;
  bool adjust_scroll_again_ = false;
  bool scroll_scheduled_ = false;
  bool syncing_scroll_bars_ = false;
  // False when the resource says AutoScroll = False: a form that lays its
  // controls out past its edges on purpose never scrolls.
  bool auto_scroll_ = true;
  // The parts of wheel turns too small to scroll a pixel yet.
  int wheel_rest_x_ = 0, wheel_rest_y_ = 0;
  QWidget* menu_bar_ = nullptr;  // not owned; cleared when destroyed
  TComponent* menu_ = nullptr;
  TFormBorderStyle border_style_ = bsSizeable;
  TBorderIcons border_icons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TFormStyle form_style_ = fsNormal;
  TWindowState window_state_ = wsNormal;
  bool key_preview_ = false;
  bool visible_from_resource_ = false;
  bool placed_ = false;
  bool size_announced_ = false;
  bool created_ = false;
  bool destroy_notified_ = false;
  bool setting_geometry_ = false;
  std::map<std::string, std::any> handlers_;
  std::vector<FieldBinding> fields_;
};

// The application object: creates forms, runs the event loop, pumps events
// on request and shows exceptions that leave handlers.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Creates the Qt application when none exists yet.
  void Initialize();
  // Creates a form owned by the application. The reference is set before the
  // form's constructor runs (code in the constructor may use it); the first
  // form created becomes MainForm. The reference must live as long as the
  // application (the program's forms are globals): ResetApplication clears it. Runs OnCreate and
  // shows the form if its resource says so.
  template <class T>
  void CreateForm(T*& Reference) {
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    T* form;
    try {
      form = new (memory) T(this);
    } catch (...) {
      Reference = nullptr;
      ::operator delete(memory);
      throw;
    }
    RememberReference(&Reference, [](void* reference) { *static_cast<T**>(reference) = nullptr; });
    FormCreated(form);
  }
  // Shows the main form and runs the event loop until Terminate() (or the
  // main form's close).
  void Run();
  // Handles every event that is waiting, then returns; handlers, timers and
  // paints run inside it (also re-entrantly).
  void ProcessMessages();
  // Ends Run once control returns to it; from then on nothing waits for an
  // answer (LeaveModalLoops, ModalLoops.h).
  void Terminate();
  bool GetTerminated() const { return terminated_; }
  ReadOnlyProperty<&TApplication::GetTerminated> Terminated{this};

  TForm* GetMainForm() const { return main_form_; }
  ReadOnlyProperty<&TApplication::GetMainForm> MainForm{this};
  // The program's title: the caption of message boxes that have none.
  AnsiString Title;
  bool ShowMainForm = true;

  // Shows an exception through the message-box service (caption: Title),
  // or hands it to OnException when one is assigned.
  void ShowException(const std::exception& E);
  // Shows the exception being handled (call inside a catch block); anything
  // that is not an exception object shows with an empty message.
  void HandleException(TObject* Sender);
  std::function<void(TObject* Sender, const std::exception& E)> OnException;

  // Raises every visible form.
  void BringToFront();
  // A message box through the message-box service; an empty caption shows
  // the program's title.
  int MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags);

 private:
  friend void ResetApplication();
  // The references CreateForm set, so that a reset can clear them once the
  // forms they name are gone.
  using ClearReference = void (*)(void* reference);
  struct FormReference {
    void* Reference;
    ClearReference Clear;
  };
  void RememberReference(void* reference, ClearReference clear) {
    references_.push_back({reference, clear});
  }
  void FormCreated(TForm* form);
  std::vector<FormReference> references_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;
// Replaces the application with a new one as at program start; the old one
// is destroyed with every form and component it owns, and every reference
// its CreateForm set is cleared.
void ResetApplication();

// The screen: its size in pixels.
class TScreen : public TComponent {
 public:
  TScreen() : TComponent(nullptr) {}
  int GetWidth() const;
  int GetHeight() const;
  ReadOnlyProperty<&TScreen::GetWidth> Width{this};
  ReadOnlyProperty<&TScreen::GetHeight> Height{this};
};

extern TScreen* Screen;
