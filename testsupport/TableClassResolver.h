#pragma once
// Component classes for the host's builder in tests, from a table of
// element local names and creators (the program's come from its plug-ins).
#include <functional>
#include <map>
#include <string>

#include "building/ClassResolver.h"
#include "core/com/AggregatableObject.h"

namespace testsupport {

class TableClassResolver final : public ClassResolver {
 public:
  using Creator = std::function<HRESULT(IUnknown* outer, IUnknown** out)>;

  void Register(const std::string& localName, Creator creator) { creators_[localName] = std::move(creator); }
  template <class Component>
  void Register(const std::string& localName) {
    Register(localName, &CreateAggregatable<Component>);
  }

  bool Resolves(const std::string& tag) const override;
  HRESULT CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const override;

 private:
  std::map<std::string, Creator> creators_;
};

}  // namespace testsupport
