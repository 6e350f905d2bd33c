// Form resources: registry of texts and classes, the text parser and the
// loader that builds a form's components from it.
#include "platform/vcl/FormResource.h"

#include <cctype>
#include <map>
#include <memory>

#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicControls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Timer.h"

// --- Registries ------------------------------------------------------------------

namespace {
// The map is built on the first call, so code that registers a text while static objects are still
// being initialized finds it ready.
std::map<std::string, std::string>& Resources() {
  static std::map<std::string, std::string> r;
  return r;
}
std::map<std::string, ComponentFactory>& Classes() {
  static std::map<std::string, ComponentFactory> c;
  return c;
}
}  // namespace

// Copies the text, so the caller's buffer need not outlive the call. Registering the same class
// name again replaces the earlier text.
void RegisterFormResource(const std::string& className, std::string_view text) {
  Resources()[className] = std::string(text);
}

// The pointer leads into the map itself. Registering other names does not move it, but registering
// this name again changes the text behind it.
const std::string* FindFormResource(const std::string& className) {
  auto it = Resources().find(className);
  return it == Resources().end() ? nullptr : &it->second;
}

// The last registration of a name wins. The standard classes are registered on first need, so a
// factory put under a standard name before that moment is replaced by the standard one.
void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
  Classes()[className] = std::move(factory);
}

// Makes sure the standard classes are there first, so it works before any form has been read. The
// lookup compares exact case: "tlabel" does not find "TLabel".
TComponent* CreateComponentByClassName(const std::string& className, TComponent* owner) {
  RegisterStandardClasses();
  auto it = Classes().find(className);
  return it == Classes().end() ? nullptr : it->second(owner);
}

void RegisterStandardClasses() {
  static bool done = false;
  if (done) return;
  // Set before the two calls, so a call that comes back here from inside a registration returns at
  // once.
  done = true;
  RegisterGraphicClasses();
  RegisterWidgetClasses();
}

void RegisterGraphicClasses() {
  RegisterComponentClass<TShape>("TShape");
  RegisterComponentClass<TLabel>("TLabel");
  RegisterComponentClass<TPaintBox>("TPaintBox");
  RegisterComponentClass<TImage>("TImage");
  RegisterComponentClass<TTimer>("TTimer");
}

// --- Parser ------------------------------------------------------------------------

namespace {

// One object of the text as plain data. Properties stay in the order written, and a repeated name
// is kept and read twice. The whole tree exists before the loader creates anything, so a syntax
// error leaves no half-built form.
struct ObjectNode {
  std::string name;
  std::string className;
  int line = 0;
  std::vector<std::pair<std::string, ResourceValue>> properties;
  std::vector<std::unique_ptr<ObjectNode>> children;
};

// A recursive-descent parser with one position and one line counter. It checks syntax only: class
// names, property names and value types are judged later by the loader and the components.
class Parser {
 public:
  Parser(const std::string& resource, const std::string& text) : resource_(resource), s_(text) {}

  // A text holds exactly one outermost object; only blanks and comments may follow its "end".
  std::unique_ptr<ObjectNode> Parse() {
    SkipSpace();
    auto root = ParseObject();
    SkipSpace();
    if (pos_ < s_.size()) Fail("text after the end of the form");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw EResourceError(resource_ + ", line " + std::to_string(line_) + ": " + message);
  }

  // Skips blanks and // comments between tokens. A comment stops in front of its newline, so the
  // newline branch still counts that line. Quoted strings are not read through here, so "//"
  // inside one stays text.
  void SkipSpace() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  bool AtEnd() const { return pos_ >= s_.size(); }
  // Gives '\0' at the end of the text, so callers can compare the next character without a bounds
  // check.
  char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }

  void Expect(char c) {
    SkipSpace();
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  // The cast matters: the character functions are undefined for negative values, which bytes of
  // UTF-8 text can be where char is signed.
  static bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  // A name, with dots for qualified property names (Font.Name).
  std::string Identifier(bool dotted) {
    SkipSpace();
    if (!IdentStart(Peek())) Fail("name expected");
    const size_t start = pos_;
    // A dot is taken only when a name start follows it, so "Font.Name" is one name while "Font."
    // stops before the dot.
    while (!AtEnd() && (IdentChar(s_[pos_]) || (dotted && s_[pos_] == '.' && pos_ + 1 < s_.size() &&
                                                IdentStart(s_[pos_ + 1]))))
      ++pos_;
    return s_.substr(start, pos_ - start);
  }

  // Skips blanks but leaves the word itself unread; the caller consumes it with Identifier. The
  // character after the word is checked too, so a property named "EndColor" is not taken for
  // "end".
  bool PeekKeyword(const char* word) {
    SkipSpace();
    const size_t n = std::char_traits<char>::length(word);
    if (pos_ + n > s_.size()) return false;
    if (!SameText(s_.substr(pos_, n), word)) return false;
    return pos_ + n == s_.size() || !IdentChar(s_[pos_ + n]);
  }

  // "inherited" and "inline" are read just like "object": the loader cannot tell them apart and
  // creates a new component for each nested one.
  std::unique_ptr<ObjectNode> ParseObject() {
    SkipSpace();
    if (!PeekKeyword("object") && !PeekKeyword("inherited") && !PeekKeyword("inline"))
      Fail("'object' expected");
    Identifier(false);
    auto node = std::make_unique<ObjectNode>();
    node->line = line_;
    node->name = Identifier(false);
    Expect(':');
    node->className = Identifier(false);
    SkipSpace();
    if (Peek() == '[') {  // order index of inherited forms: not used
      while (!AtEnd() && Peek() != ']') ++pos_;
      Expect(']');
    }
    for (;;) {
      SkipSpace();
      if (AtEnd()) Fail("'end' expected for object '" + node->name + "'");
      // The keywords are tested before a property name is read, because each would also pass as a
      // name. A property therefore cannot be called "end", "object", "inherited" or "inline".
      if (PeekKeyword("end")) {
        Identifier(false);
        return node;
      }
      if (PeekKeyword("object") || PeekKeyword("inherited") || PeekKeyword("inline")) {
        node->children.push_back(ParseObject());
        continue;
      }
      const std::string name = Identifier(true);
      // Taken before the value is read, so an error in a list that spans several lines is reported
      // at the property's name.
      const int line = line_;
      Expect('=');
      ResourceValue v = ParseValue();
      v.line = line;
      node->properties.emplace_back(name, std::move(v));
    }
  }

  // 'text' pieces with '' for a quote, #nn character codes, joined by '+'.
  std::string ParseStringExpr() {
    std::string out;
    for (;;) {
      SkipSpace();
      bool any = false;
      // No blanks are skipped between pieces, so 'a'#39'b' is one string, a'b, while 'one' 'two'
      // are two. Lists without commas depend on this.
      while (Peek() == '\'' || Peek() == '#') {
        any = true;
        if (Peek() == '\'') {
          ++pos_;
          for (;;) {
            // A string cannot run over a line end. Long texts are split with '+', and a line break
            // inside the text is written as #10.
            if (AtEnd() || Peek() == '\n') Fail("unterminated string");
            if (Peek() == '\'') {
              if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                out += '\'';
                pos_ += 2;
                continue;
              }
              ++pos_;
              break;
            }
            out += s_[pos_++];
          }
        } else {
          ++pos_;
          unsigned long code = 0;
          size_t digits = 0;
          while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            code = code * 10 + unsigned(Peek() - '0');
            // Checked after every digit, so the sum never gets past 11141119 and cannot overflow
            // however many digits follow.
            if (code > 0x10FFFF) Fail("character code out of range");
            ++pos_;
            ++digits;
          }
          if (digits == 0) Fail("character code expected after '#'");
          AppendUtf8(out, code);
        }
      }
      if (!any) Fail("string expected");
      SkipSpace();
      if (Peek() != '+') return out;
      ++pos_;
    }
  }

  // Character codes are Unicode code points, not code page bytes. #233 is 0xE9 and gives two
  // bytes: 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  static void AppendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }

  // The first character alone decides the kind of value. Lists and collections call back into this
  // method, so values can nest.
  ResourceValue ParseValue() {
    SkipSpace();
    ResourceValue v;
    v.line = line_;
    const char c = Peek();
    if (c == '\'' || c == '#') {
      v.kind = ResourceValue::Kind::String;
      v.text = ParseStringExpr();
    } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      ParseNumber(v);
    } else if (c == '[') {
      ++pos_;
      v.kind = ResourceValue::Kind::Set;
      SkipSpace();
      // An empty set is allowed. After a comma a name must follow, so "[a, ]" fails.
      if (Peek() != ']') {
        for (;;) {
          v.items.push_back(Identifier(false));
          SkipSpace();
          if (Peek() == ',') {
            ++pos_;
            continue;
          }
          break;
        }
      }
      Expect(']');
    } else if (c == '(') {
      ++pos_;
      v.kind = ResourceValue::Kind::List;
      // Items are separated by blanks or nothing; a comma here fails with "value expected".
      for (;;) {
        SkipSpace();
        if (AtEnd()) Fail("')' expected");
        if (Peek() == ')') {
          ++pos_;
          break;
        }
        v.list.push_back(ParseValue());
      }
    } else if (c == '{') {
      ++pos_;
      v.kind = ResourceValue::Kind::Binary;
      for (;;) {
        SkipSpace();
        if (AtEnd()) Fail("'}' expected");
        if (Peek() == '}') {
          ++pos_;
          break;
        }
        if (!std::isxdigit(static_cast<unsigned char>(Peek()))) Fail("hexadecimal digit expected");
        // The digits are kept as text, without the blanks and line breaks between them: { 0A 1B }
        // gives "0A1B". Turning them into bytes is left to the reader of the property.
        v.text += s_[pos_++];
      }
    } else if (c == '<') {
      ++pos_;
      v.kind = ResourceValue::Kind::Collection;
      for (;;) {
        SkipSpace();
        if (AtEnd()) Fail("'>' expected");
        if (Peek() == '>') {
          ++pos_;
          break;
        }
        if (!PeekKeyword("item")) Fail("'item' expected");
        Identifier(false);
        // An item holds properties only; there are no nested objects inside a collection.
        std::vector<std::pair<std::string, ResourceValue>> item;
        for (;;) {
          SkipSpace();
          if (AtEnd()) Fail("'end' expected");
          if (PeekKeyword("end")) {
            Identifier(false);
            break;
          }
          const std::string name = Identifier(true);
          const int line = line_;
          Expect('=');
          ResourceValue iv = ParseValue();
          iv.line = line;
          item.emplace_back(name, std::move(iv));
        }
        v.collection.push_back(std::move(item));
      }
    } else if (IdentStart(c)) {
      v.kind = ResourceValue::Kind::Identifier;
      v.text = Identifier(true);
    } else {
      Fail("value expected");
    }
    return v;
  }

  void ParseNumber(ResourceValue& v) {
    bool negative = false;
    if (Peek() == '-' || Peek() == '+') {
      negative = Peek() == '-';
      ++pos_;
    }
    if (Peek() == '$') {
      ++pos_;
      unsigned long long n = 0;
      size_t digits = 0;
      // Adds one digit at a time: $1F gives 1, then 1 * 16 + 15 = 31. Sixteen digits fill the 64
      // bits, so a seventeenth is refused.
      while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(Peek()))) {
        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_++])));
        n = n * 16 + unsigned(h <= '9' ? h - '0' : h - 'a' + 10);
        if (++digits > 16) Fail("number too large");
      }
      if (digits == 0) Fail("hexadecimal digit expected");
      // The number of digits written decides the width, not the value: $FFFFFFFF is -1, but
      // $0FFFFFFFF, with nine digits, is 4294967295.
      v.kind = ResourceValue::Kind::Integer;
      // $80000000-style values are 32-bit patterns.
      v.integer = digits <= 8
                      ? static_cast<long long>(static_cast<int32_t>(static_cast<uint32_t>(n)))
                      : static_cast<long long>(n);
      if (negative) v.integer = -v.integer;
      return;
    }
    const size_t start = pos_;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    bool isFloat = false;
    // A dot belongs to the number only when a digit follows. In "5." the number ends at 5 and the
    // dot is then refused as the start of the next name.
    if (Peek() == '.' && pos_ + 1 < s_.size() &&
        std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))) {
      isFloat = true;
      ++pos_;
      while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      isFloat = true;
      ++pos_;
      if (Peek() == '-' || Peek() == '+') ++pos_;
      while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    }
    const std::string digits = s_.substr(start, pos_ - start);
    if (digits.empty()) Fail("number expected");
    if (isFloat) {
      v.kind = ResourceValue::Kind::Float;
      try {
        // Throws for an exponent with no digits before it ("-e5") and for values outside the range
        // of double ("1e999"); both become a resource error with the line.
        v.number = std::stod(digits) * (negative ? -1 : 1);
      } catch (const std::exception&) {
        Fail("bad number '" + digits + "'");
      }
    } else {
      v.kind = ResourceValue::Kind::Integer;
      // Eighteen digits always fit in 64 bits, so stoll cannot throw. Leading zeros count as
      // digits too.
      if (digits.size() > 18) Fail("number too large");
      v.integer = std::stoll(digits) * (negative ? -1 : 1);
    }
  }

  // References, not copies: both strings must outlive the parser. The tree it returns holds its
  // own copies.
  const std::string& resource_;
  const std::string& s_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

// --- Loader ----------------------------------------------------------------------

class FormLoader {
 public:
  FormLoader(TForm* root, const std::string& resource) : root_(root), resource_(resource) {}

  // Parses the text, fills the root and its components, resolves the references between them, and
  // only then reports them as loaded. A loader serves one load, since its lists are never emptied.
  void Load(const std::string& text) {
    std::unique_ptr<ObjectNode> tree = Parser(resource_, text).Parse();
    ResourceReader reader(*this, resource_);
    // Guards against reading a layout into a form of another class; the comparison is exact in
    // case.
    if (tree->className != resource_) {
      reader.SetLine(tree->line);
      reader.Fail("the form's class is '" + tree->className + "', not '" + resource_ + "'");
    }
    // Set before the children are read, because their names are checked against it and a reference
    // may name the form itself.
    root_->Name = tree->name;
    root_->loading_ = true;
    ReadObject(*tree, root_, reader);
    // References wait until here because a property may name a component that comes later in the
    // text, as the form's Menu does with a menu nested in it.
    for (const Fixup& f : fixups_) {
      reader.SetLine(f.line);
      TComponent* c = SameText(f.name, root_->Name) ? root_ : root_->FindComponent(f.name);
      if (!c) reader.Fail("unknown component '" + f.name + "'");
      // The assign function returns false when the component found is not of the class the
      // property needs.
      if (!f.assign(c)) reader.Fail("component '" + f.name + "' is of the wrong class here");
    }
    // The flags of all components are cleared before the first Loaded call, so a Loaded that looks
    // at another component finds it no longer loading and its references set. Loaded then runs in
    // creation order, parents before their children, and the root comes last.
    for (TComponent* c : created_) c->loading_ = false;
    root_->loading_ = false;
    for (TComponent* c : created_) c->Loaded();
    root_->Loaded();
  }

  // Handlers are looked up on the form alone, so an event of a nested control names a handler
  // bound on the form.
  const std::any* FindHandler(const std::string& name) const { return root_->FindHandler(name); }
  void AddFixup(const std::string& name, int line, std::function<bool(TComponent*)> assign) {
    fixups_.push_back({name, line, std::move(assign)});
  }

 private:
  struct Fixup {
    std::string name;
    int line;
    std::function<bool(TComponent*)> assign;
  };

  // Reads all properties of an object before its children, even those written after a child in the
  // text. The instance must already exist; the method calls itself for each child.
  void ReadObject(const ObjectNode& node, TComponent* instance, ResourceReader& reader) {
    for (const auto& [name, value] : node.properties) {
      reader.SetLine(value.line);
      if (!instance->ReadProperty(name, value, reader))
        reader.Fail("unknown property '" + name + "' of " + node.className);
    }
    for (const auto& child : node.children) {
      // The reader still holds the line of the last property read, so it is moved to the child
      // before an error can be reported.
      reader.SetLine(child->line);
      if (root_->FindComponent(child->name) || SameText(child->name, root_->Name))
        reader.Fail("a component named '" + child->name + "' already exists");
      // The owner is the root at every depth, not the enclosing object. That is why names must be
      // unique over the whole form and why one FindComponent on the root serves every reference.
      TComponent* c = CreateComponentByClassName(child->className, root_);
      if (!c) reader.Fail("unknown class '" + child->className + "'");
      created_.push_back(c);
      c->Name = child->name;
      // Set before the component gets its parent and properties, so it is marked as loading while
      // both arrive.
      c->loading_ = true;
      // Non-visual components sit directly in the form: their owner is enough.
      const bool needsParent = instance != root_ || dynamic_cast<TControl*>(c) != nullptr;
      if (needsParent && !c->SetParentComponent(instance))
        reader.Fail(child->className + " '" + child->name + "' cannot be placed in " +
                    node.className);
      // The child is already placed in its parent when its own properties are read.
      ReadObject(*child, c, reader);
    }
  }

  TForm* root_;
  std::string resource_;
  // Plain pointers, in creation order; the loader deletes none of them.
  std::vector<TComponent*> created_;
  std::vector<Fixup> fixups_;
};

// A class without a registered text raises EResNotFound, while errors in the text raise
// EResourceError. The text is used in place, so it must not be registered anew under this name
// during the load.
void ReadComponentResource(TForm* root, const std::string& className) {
  RegisterStandardClasses();
  const std::string* text = FindFormResource(className);
  if (!text) throw EResNotFound("Resource " + className + " not found");
  FormLoader(root, className).Load(*text);
}

// --- ResourceReader ----------------------------------------------------------------

void ResourceReader::Fail(const std::string& message) const {
  // Reports the line last given to SetLine, so the loader must set it before each step that can
  // fail.
  throw EResourceError(resource_ + ", line " + std::to_string(line_) + ": " + message);
}

long long ResourceReader::Integer(const ResourceValue& v) const {
  if (v.kind != ResourceValue::Kind::Integer) Fail("whole number expected");
  return v.integer;
}

double ResourceReader::Float(const ResourceValue& v) const {
  // A whole number is accepted where a float is wanted, so "1" need not be written "1.0". Integer
  // does not accept the reverse.
  if (v.kind == ResourceValue::Kind::Integer) return static_cast<double>(v.integer);
  if (v.kind != ResourceValue::Kind::Float) Fail("number expected");
  return v.number;
}

// Only the bare words count: a quoted 'True' or the number 1 is an error.
bool ResourceReader::Boolean(const ResourceValue& v) const {
  if (v.kind == ResourceValue::Kind::Identifier) {
    if (SameText(v.text, "True")) return true;
    if (SameText(v.text, "False")) return false;
  }
  Fail("True or False expected");
}

std::string ResourceReader::String(const ResourceValue& v) const {
  if (v.kind != ResourceValue::Kind::String) Fail("string expected");
  return v.text;
}

// Takes a number or a colour name. An eight-digit hexadecimal value arrives as a signed 32-bit
// pattern, so it can be negative here.
TColor ResourceReader::Color(const ResourceValue& v) const {
  if (v.kind == ResourceValue::Kind::Integer) return static_cast<TColor>(v.integer);
  if (v.kind == ResourceValue::Kind::Identifier) {
    TColor c;
    if (ColorFromName(v.text, c)) return c;
    Fail("unknown colour '" + v.text + "'");
  }
  Fail("colour expected");
}

std::vector<std::string> ResourceReader::Strings(const ResourceValue& v) const {
  if (v.kind != ResourceValue::Kind::List) Fail("list of strings expected");
  std::vector<std::string> out;
  // Each item must itself be a string, so a number or a name in the list is an error. An empty
  // list gives an empty result.
  for (const ResourceValue& item : v.list) out.push_back(String(item));
  return out;
}

// Returns the names as written; EnumSet matches them to values and refuses unknown ones.
std::vector<std::string> ResourceReader::SetItems(const ResourceValue& v) const {
  if (v.kind != ResourceValue::Kind::Set) Fail("set expected");
  return v.items;
}

// Enum, Handler and Reference all start here, so a quoted name is refused in each of them.
std::string ResourceReader::Identifier(const ResourceValue& v) const {
  if (v.kind != ResourceValue::Kind::Identifier) Fail("name expected");
  return v.text;
}

// Defined here rather than in the header, where FormLoader is only declared; the Handler template
// reaches the loader through it.
const std::any* ResourceReader::FindHandler(const std::string& name) const {
  return loader_.FindHandler(name);
}

void ResourceReader::AddFixup(const std::string& name, int line,
                              std::function<bool(TComponent*)> assign) {
  loader_.AddFixup(name, line, std::move(assign));
}
