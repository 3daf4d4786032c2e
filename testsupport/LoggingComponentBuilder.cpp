/*
 * Forwards the build first, so that the logged line can carry its result: S_OK for an element
 * named "button" gives "button: 00000000".
 */
#include "LoggingComponentBuilder.h"

#include <cstdio>

#include "core/attributes/ElementNames.h"

namespace testsupport {

HRESULT LoggingComponentBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element,
                                         IUnknown** component) {
  const HRESULT hr = builder_->Build(parent, element, component);
  // snprintf cuts a longer line to 159 characters and still terminates it.
  char line[160];
  std::snprintf(line, sizeof line, "%s: %08lx", element != nullptr ? FrameworkLocalName(element).c_str() : "",
                static_cast<unsigned long>(hr));
  calls.push_back(line);
  return hr;
}

}  // namespace testsupport
