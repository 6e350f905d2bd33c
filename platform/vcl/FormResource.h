// Form resources: the text layout of a window, registered under its class
// name and read when the window is created.
//
//   object MainForm: TMainForm
//     Left = 200
//     Caption = 'Varelium'
//     Font.Name = 'MS Sans Serif'
//     BorderIcons = [biSystemMenu, biMinimize]
//     OnCreate = FormCreate
//     object StartBtn: TButton
//       Caption = 'Start'
//       OnClick = StartBtnClick
//     end
//     object List: TListBox
//       Items.Strings = (
//         'one'
//         'two')
//     end
//   end
//
// Values: integers (12, -3, $1F), floats (1.5), strings ('it''s', #13,
// 'a'#39'b', joined with +), identifiers (True, clRed, a handler or component
// name), sets ([a, b]), lists (( ... )), binary ({ 0A1B }), collections
// (< item ... end >).
//
// Components are created by class name through the class registry. A
// component class registers itself once with RegisterComponentClass<T>("T"),
// inside a registration function that the application calls at start (see
// RegisterStandardClasses).
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

struct ResourceValue {
  enum class Kind { Integer, Float, String, Identifier, Set, List, Binary, Collection };
  Kind kind = Kind::Integer;
  long long integer = 0;
  double number = 0;
  std::string text;                 // String, Identifier, Binary (hex digits)
  std::vector<std::string> items;   // Set (identifiers)
  std::vector<ResourceValue> list;  // List
  // Collection: each item's properties in order.
  std::vector<std::vector<std::pair<std::string, ResourceValue>>> collection;
  int line = 0;
};

class TForm;
class FormLoader;

// What a component's ReadProperty uses to interpret values and to report
// errors with the resource name and line.
class ResourceReader {
 public:
  ResourceReader(FormLoader& loader, const std::string& resource)
      : loader_(loader), resource_(resource) {}

  const std::string& Resource() const { return resource_; }
  int Line() const { return line_; }
  void SetLine(int line) { line_ = line; }
  // Raises EResourceError: "<resource>, line <n>: <message>".
  [[noreturn]] void Fail(const std::string& message) const;

  long long Integer(const ResourceValue& v) const;
  int Int(const ResourceValue& v) const { return static_cast<int>(Integer(v)); }
  double Float(const ResourceValue& v) const;
  bool Boolean(const ResourceValue& v) const;
  std::string String(const ResourceValue& v) const;
  TColor Color(const ResourceValue& v) const;
  // Strings of a list value ( 'a' 'b' ).
  std::vector<std::string> Strings(const ResourceValue& v) const;
  std::vector<std::string> SetItems(const ResourceValue& v) const;
  template <class E>
  E Enum(const ResourceValue& v, std::initializer_list<std::pair<const char*, E>> names) const {
    const std::string id = Identifier(v);
    for (const auto& [n, e] : names)
      if (SameText(id, n)) return e;
    Fail("unknown value '" + id + "'");
  }
  template <class E>
  Set<E> EnumSet(const ResourceValue& v,
                 std::initializer_list<std::pair<const char*, E>> names) const {
    Set<E> s;
    for (const std::string& id : SetItems(v)) {
      bool found = false;
      for (const auto& [n, e] : names)
        if (SameText(id, n)) {
          s << e;
          found = true;
        }
      if (!found) Fail("unknown set element '" + id + "'");
    }
    return s;
  }
  std::string Identifier(const ResourceValue& v) const;

  // The handler bound under the value's name, as the event type; an unknown
  // name or a handler of another type is an error.
  template <class Event>
  Event Handler(const ResourceValue& v) const {
    const std::any* h = FindHandler(Identifier(v));
    if (!h) Fail("unknown handler '" + v.text + "'");
    if (const Event* e = std::any_cast<Event>(h)) return *e;
    Fail("handler '" + v.text + "' does not fit this event");
  }
  // A reference to another component of the form by name (Menu =
  // MainMenu1), resolved after the whole resource is read; unknown names and
  // components of another class are errors.
  template <class T>
  void Reference(const ResourceValue& v, std::function<void(T*)> assign) {
    AddFixup(Identifier(v), v.line, [assign](TComponent* c) {
      T* t = dynamic_cast<T*>(c);
      if (t) assign(t);
      return t != nullptr;
    });
  }

 private:
  const std::any* FindHandler(const std::string& name) const;
  void AddFixup(const std::string& name, int line, std::function<bool(TComponent*)> assign);
  FormLoader& loader_;
  std::string resource_;
  int line_ = 0;
};

// --- Resource texts --------------------------------------------------------
void RegisterFormResource(const std::string& className, std::string_view text);
// The registered text, or nullptr.
const std::string* FindFormResource(const std::string& className);

// --- Class registry ---------------------------------------------------------
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, ComponentFactory factory);
template <class T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}
// Creates a component by class name, or returns nullptr for an unknown name.
TComponent* CreateComponentByClassName(const std::string& className, TComponent* owner);

// Registers the classes of this library: graphic controls, timers (this
// part) and the windowed controls, menus and dialogs (RegisterWidgetClasses).
// Called automatically before the first resource is read; calling it again
// does nothing.
void RegisterStandardClasses();
void RegisterGraphicClasses();  // shapes, labels, paint boxes, images, timers
void RegisterWidgetClasses();   // windowed controls, menus, dialogs

// Reads a resource into a root component (normally a form): the root's own
// properties and every nested object. The form's LoadFormResource calls it.
void ReadComponentResource(TForm* root, const std::string& className);
