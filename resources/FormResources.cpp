#include "resources/FormResources.h"

#include "platform/vcl/FormResource.h"

void RegisterFormResources() {
  ForEachEmbeddedFormResource(
      [](const char* className, std::string_view text) { RegisterFormResource(className, text); });
}
