/*
 * Keeps the ownership tree of components: each one adds itself to its owner's list when
 * constructed and takes itself out when destroyed, so deleting an owner brings down everything
 * below it. The rest is the case-insensitive name match behind lookups and the base behaviour that
 * derived classes fall back on for assigning, loading and reading properties.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>
#include <cctype>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"

TObject::~TObject() = default;

void TPersistent::Assign(TPersistent* Source) { throw EConvertError("Cannot assign this object"); }

bool SameText(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal reads b for as long as a lasts.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

void HandleHandlerException() {
  // With no application object the exception caught by FireEvent is dropped.
  if (Application) Application->HandleException(nullptr);
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Children go first, while the list they remove themselves from still exists.
  DestroyComponents();
  if (owner_) owner_->RemoveOwned(this);
}

void TComponent::DestroyComponents() {
  // Each child removes itself from the list in its destructor.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Must precede delete: once destructors run, overrides in derived classes are no longer
    // reached.
    last->BeforeDestruction();
    // The handler may have destroyed it already.
    if (!components_.empty() && components_.back() == last) delete last;
  }
}

void TComponent::RemoveOwned(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
}

TComponent* TComponent::FindComponent(const AnsiString& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->Name, AName)) return c;
  return nullptr;
}

bool TComponent::SetParentComponent(TComponent* parent) { return false; }

void TComponent::Loaded() { loading_ = false; }

bool TComponent::ReadProperty(const std::string& name, const ResourceValue& value,
                              ResourceReader& reader) {
  if (name == "Tag") {
    Tag = reader.Int(value);
    return true;
  }
  return false;
}
