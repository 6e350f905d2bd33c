// A numbered window of a display family (SpectrumForm1..4, BarsForm1..4,
// ...): the family is one class that takes its number, and each numbered
// class only fixes that number, so the program creates every window by its
// own type and each window loads the resource named after its class.
#pragma once

#include <string>

class TComponent;

template <class Family, int Number>
class TNumberedForm final : public Family {
 public:
  explicit TNumberedForm(TComponent* Owner) : Family(Owner, Number) {}
};

// The class name of a family's numbered window: "TSpectrumForm" and 2 give
// "TSpectrumForm2", the name its resource is stored under.
inline std::string NumberedClassName(const char* family, int number) {
  return family + std::to_string(number);
}
