// XTest on an X display: the pointer query and motion go to the display's
// root window, the left button is button 1, and keys are pressed by keysym
// through the display's keyboard map.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>

#include "platform/shell/synthetic_input.h"

namespace platform {
namespace {

// One entry of the table that KeysymOf searches for codes outside its letter, digit and
// function-key ranges.
struct KeyRow {
  uint8_t virtualKey;
  KeySym keysym;
};

// Virtual-key codes that are not letters or digits, with the unshifted
// keysym of their key on a US keyboard.
constexpr std::array<KeyRow, 36> kKeyRows{{
    {0x08, XK_BackSpace},    {0x09, XK_Tab},        {0x0D, XK_Return},      {0x10, XK_Shift_L},
    {0x11, XK_Control_L},    {0x12, XK_Alt_L},      {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},
    {0x20, XK_space},        {0x21, XK_Prior},      {0x22, XK_Next},        {0x23, XK_End},
    {0x24, XK_Home},         {0x25, XK_Left},       {0x26, XK_Up},          {0x27, XK_Right},
    {0x28, XK_Down},         {0x2D, XK_Insert},     {0x2E, XK_Delete},      {0xA0, XK_Shift_L},
    {0xA1, XK_Shift_R},      {0xA2, XK_Control_L},  {0xA3, XK_Control_R},   {0xBA, XK_semicolon},
    {0xBB, XK_equal},        {0xBC, XK_comma},      {0xBD, XK_minus},       {0xBE, XK_period},
    {0xBF, XK_slash},        {0xC0, XK_grave},      {0xDB, XK_bracketleft}, {0xDC, XK_backslash},
    {0xDD, XK_bracketright}, {0xDE, XK_apostrophe}, {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock},
}};

// Letters, digits and F1 to F12 are computed, since codes and keysyms both run consecutively
// there: 0x43 ('C') gives XK_a + 2, which is XK_c, and 0x74 gives XK_F1 + 4, which is XK_F5. Other
// codes are looked up in the table, and NoSymbol marks one that has no entry.
KeySym KeysymOf(uint8_t virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + (virtualKey - '0');
  if (virtualKey >= 0x70 && virtualKey <= 0x7B) return XK_F1 + (virtualKey - 0x70);
  for (const KeyRow& row : kKeyRows)
    if (row.virtualKey == virtualKey) return row.keysym;
  return NoSymbol;
}

// Owns the display connection and closes it when destroyed. Xlib buffers requests, so the methods
// that send input end with XSync, which flushes them and waits for the server to process them;
// without it an event could sit in the buffer until a later call.
class XTestInput final : public SyntheticInputService {
 public:
  explicit XTestInput(Display* display) : display_(display) {}
  ~XTestInput() override { XCloseDisplay(display_); }

  bool cursorPos(ScreenPoint& point) override {
    Window root, child;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // Fails when the pointer is on a different screen from this root window; point is then left as
    // it was.
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX,
                       &winY, &mask))
      return false;
    point = {rootX, rootY};
    return true;
  }

  bool setCursorPos(int32_t x, int32_t y) override {
    const int screen = DefaultScreen(display_);
    x = std::clamp(x, 0, DisplayWidth(display_, screen) - 1);
    y = std::clamp(y, 0, DisplayHeight(display_, screen) - 1);
    XTestFakeMotionEvent(display_, screen, x, y, CurrentTime);
    XSync(display_, False);
    return true;
  }

  void mouseEvent(uint32_t flags, int32_t, int32_t, uint32_t) override {
    // The flags are tested separately, press first, so a call with both set (6) makes a full
    // click.
    if (flags & MOUSEEVENTF_LEFTDOWN) XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    if (flags & MOUSEEVENTF_LEFTUP) XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }

  void keyEvent(uint8_t virtualKey, uint8_t, uint32_t flags) override {
    const KeySym keysym = KeysymOf(virtualKey);
    if (keysym == NoSymbol) return;
    // The keycode depends on the display's current keyboard map, so it is looked up for each
    // event.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;  // the keyboard map has no key for it
    // Without KEYEVENTF_KEYUP the key goes down and stays down until a second call releases it. No
    // Shift is added, so a capital letter needs its own Shift events around it.
    XTestFakeKeyEvent(display_, code, (flags & KEYEVENTF_KEYUP) ? False : True, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

}  // namespace

std::unique_ptr<SyntheticInputService> openXTestInput(const char* displayName) {
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) return nullptr;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Checked before the object is built, because its input methods rely on the extension. On
  // failure no XTestInput exists yet to close the connection, so it is closed here.
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    XCloseDisplay(display);
    return nullptr;
  }
  return std::make_unique<XTestInput>(display);
}

}  // namespace platform
