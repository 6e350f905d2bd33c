// Core object model of the stand-in GUI layer: objects, components with
// owners and names, points and rectangles, small sets, properties with side
// effects, and the event types that program handlers are written against.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using AnsiString = std::string;

// ---------------------------------------------------------------------------
// Property<Getter, Setter>: a member that reads through Getter and writes
// through Setter, so `Shape->Left = 10;` moves the shape and `x = Shape->Left`
// reads it. Getter is `T (Owner::*)() const` (T may be returned by value or
// const reference); Setter is `void (Owner::*)(T)` or `(const T&)`. Both may be
// virtual. A property costs one pointer.
// ---------------------------------------------------------------------------
namespace vcl_detail {
template <class M>
struct GetterTraits;
template <class O, class R>
struct GetterTraits<R (O::*)() const> {
  using Owner = O;
  using Type = std::remove_cvref_t<R>;
};
template <class O, class R>
struct GetterTraits<R (O::*)()> {
  using Owner = O;
  using Type = std::remove_cvref_t<R>;
};
}  // namespace vcl_detail

template <auto Getter, auto Setter>
class Property {
 public:
  using Owner = typename vcl_detail::GetterTraits<decltype(Getter)>::Owner;
  using T = typename vcl_detail::GetterTraits<decltype(Getter)>::Type;

  explicit Property(Owner* owner) : owner_(owner) {}
  Property(const Property&) = delete;

  operator T() const { return (owner_->*Getter)(); }
  T operator()() const { return (owner_->*Getter)(); }

  template <class U>
  requires std::is_convertible_v<U, T> Property& operator=(U&& value) {
    (owner_->*Setter)(T(std::forward<U>(value)));
    return *this;
  }
  Property& operator=(const Property& other) {
    (owner_->*Setter)(T(other));
    return *this;
  }

  template <class U>
  Property& operator+=(const U& v) {
    return *this = T((owner_->*Getter)() + v);
  }
  template <class U>
  Property& operator-=(const U& v) {
    return *this = T((owner_->*Getter)() - v);
  }
  template <class U>
  Property& operator*=(const U& v) {
    return *this = T((owner_->*Getter)() * v);
  }
  template <class U>
  Property& operator/=(const U& v) {
    return *this = T((owner_->*Getter)() / v);
  }
  Property& operator++() requires std::is_arithmetic_v<T> {
    return *this = T((owner_->*Getter)() + 1);
  }
  Property& operator--() requires std::is_arithmetic_v<T> {
    return *this = T((owner_->*Getter)() - 1);
  }
  T operator++(int) requires std::is_arithmetic_v<T> {
    T old = *this;
    ++*this;
    return old;
  }
  T operator--(int) requires std::is_arithmetic_v<T> {
    T old = *this;
    --*this;
    return old;
  }

  // Pointer-valued properties (Parent, Picture...) read through.
  T operator->() const requires std::is_pointer_v<T> { return (owner_->*Getter)(); }

  // Class-valued properties (strings, rectangles) compare and concatenate
  // without an explicit conversion.
  friend bool operator==(const Property& p, const T& v) requires std::is_class_v<T> {
    return T(p) == v;
  }
  friend bool operator==(const Property& p, const char* v) requires std::is_same_v<T, std::string> {
    return T(p) == v;
  }
  friend T operator+(const Property& p, const T& v) requires std::is_same_v<T, std::string> {
    return T(p) + v;
  }
  friend T operator+(const Property& p, const char* v) requires std::is_same_v<T, std::string> {
    return T(p) + v;
  }
  friend T operator+(const T& v, const Property& p) requires std::is_same_v<T, std::string> {
    return v + T(p);
  }
  friend T operator+(const char* v, const Property& p) requires std::is_same_v<T, std::string> {
    return v + T(p);
  }

 private:
  Owner* owner_;
};

// A property that can only be read.
template <auto Getter>
class ReadOnlyProperty {
 public:
  using Owner = typename vcl_detail::GetterTraits<decltype(Getter)>::Owner;
  using T = typename vcl_detail::GetterTraits<decltype(Getter)>::Type;
  explicit ReadOnlyProperty(Owner* owner) : owner_(owner) {}
  ReadOnlyProperty(const ReadOnlyProperty&) = delete;
  ReadOnlyProperty& operator=(const ReadOnlyProperty&) = delete;
  operator T() const { return (owner_->*Getter)(); }
  T operator()() const { return (owner_->*Getter)(); }
  T operator->() const requires std::is_pointer_v<T> { return (owner_->*Getter)(); }

 private:
  Owner* owner_;
};

// ---------------------------------------------------------------------------
// Set<E>: a set of enumeration values (up to 32), written
// `TShiftState() << ssShift` and tested with `Shift.Contains(ssLeft)`.
// ---------------------------------------------------------------------------
template <class E>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr Set& operator<<(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  constexpr Set& operator>>(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr Set operator+(const Set& o) const { return FromBits(bits_ | o.bits_); }
  constexpr Set operator-(const Set& o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr Set operator*(const Set& o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const Set& o) const = default;
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint32_t Bits() const { return bits_; }
  static constexpr Set FromBits(uint32_t b) {
    Set s;
    s.bits_ = b;
    return s;
  }

 private:
  static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<unsigned>(e); }
  uint32_t bits_ = 0;
};

// ---------------------------------------------------------------------------
// Geometry.
// ---------------------------------------------------------------------------
struct TPoint {
  int x = 0;
  int y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int X, int Y) : x(X), y(Y) {}
  constexpr bool operator==(const TPoint&) const = default;
};

// Right and Bottom are exclusive: a rectangle (0, 0, 10, 10) holds 10 x 10 pixels.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(TPoint tl, TPoint br) : Left(tl.x), Top(tl.y), Right(br.x), Bottom(br.y) {}
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr bool Contains(TPoint p) const {
    return p.x >= Left && p.x < Right && p.y >= Top && p.y < Bottom;
  }
  constexpr bool operator==(const TRect&) const = default;
};

inline constexpr TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }
inline constexpr TPoint Point(int x, int y) { return TPoint(x, y); }

// ---------------------------------------------------------------------------
// Input state and events.
// ---------------------------------------------------------------------------
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Runs an event handler if one is assigned. An exception that leaves the
// handler goes to the application object, which shows it; the caller goes on.
// Every place that calls program handlers from the event loop uses this.
void HandleHandlerException();
template <class Event, class... Args>
void FireEvent(const Event& event, Args&&... args) {
  if (!event) return;
  try {
    event(std::forward<Args>(args)...);
  } catch (...) {
    HandleHandlerException();
  }
}

// ---------------------------------------------------------------------------
// Objects and components.
// ---------------------------------------------------------------------------
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
};

// Base of everything that can be copied into another object of its kind.
class TPersistent : public TObject {
 public:
  virtual void Assign(TPersistent* Source);
};

class ResourceReader;
struct ResourceValue;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Destroys the components it owns, the last created first.
  ~TComponent() override;

  AnsiString Name;
  int Tag = 0;

  TComponent* GetOwner() const { return owner_; }
  ReadOnlyProperty<&TComponent::GetOwner> Owner{this};

  int GetComponentCount() const { return static_cast<int>(components_.size()); }
  ReadOnlyProperty<&TComponent::GetComponentCount> ComponentCount{this};
  TComponent* Component(int index) const { return components_.at(static_cast<size_t>(index)); }
  const std::vector<TComponent*>& OwnedComponents() const { return components_; }

  // Finds an owned component by name (names compare case-insensitively).
  TComponent* FindComponent(const AnsiString& AName) const;

  // Destroys every owned component now, the last created first; each one's
  // BeforeDestruction runs before it is deleted.
  void DestroyComponents();
  // Runs before the destructors (a form's OnDestroy): while the whole object
  // still exists. Called by the owner's DestroyComponents; call it yourself
  // before deleting a component directly if its handlers must run.
  virtual void BeforeDestruction() {}

  // --- Streaming from form resources ---------------------------------------
  // Applies one property read from a resource ("Left", "Font.Name",
  // "OnClick"). Returns false when the class has no such property; the
  // loader then reports the resource and line. Overrides handle their own
  // names and pass the rest to their base class.
  virtual bool ReadProperty(const std::string& name, const ResourceValue& value,
                            ResourceReader& reader);
  // Makes this component a child of the enclosing object of the resource
  // (a control's parent window, a menu item's menu). Returns false when the
  // nesting is not allowed.
  virtual bool SetParentComponent(TComponent* parent);
  // Called once after the whole resource has been read and references fixed.
  virtual void Loaded();
  bool Loading() const { return loading_; }

 protected:
  friend class FormLoader;
  bool loading_ = false;

 private:
  void RemoveOwned(TComponent* c);
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  bool destroying_components_ = false;
};

// Case-insensitive comparison of component and property names.
bool SameText(const std::string& a, const std::string& b);
