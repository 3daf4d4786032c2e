/*
 * Finds creators by the tag's local name, so that both methods agree on which tags are known.
 */
#include "TableClassResolver.h"

#include "core/attributes/ElementNames.h"

namespace testsupport {

bool TableClassResolver::Resolves(const std::string& tag) const {
  return creators_.count(FrameworkLocalName(tag)) != 0;
}

HRESULT TableClassResolver::CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const {
  const auto creator = creators_.find(FrameworkLocalName(tag));
  // An unregistered tag leaves `out` untouched.
  return creator != creators_.end() ? creator->second(outer, out) : REGDB_E_CLASSNOTREG;
}

}  // namespace testsupport
