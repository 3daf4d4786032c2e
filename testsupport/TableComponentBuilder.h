#pragma once
// A component builder for tests that creates components from an element-name
// table, as the host's builder does from the plug-ins' component names: it
// sites each component, places it in its parent (SetParent, before
// Configure), configures it from its element, and takes it out of its parent
// again when that fails. Unknown elements fail with E_FAIL. It logs
// "<element>: <result hex>" for every element it builds.
#include <map>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"

namespace testsupport {

class TableComponentBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  using Creator = HRESULT (*)(IUnknown* outer, IUnknown** out);

  // `site`: given to every component built (held).
  explicit TableComponentBuilder(IUnknown* site) : site_(site) {}

  void Register(const std::string& elementName, Creator creator) { creators_[elementName] = creator; }
  template <class Component>
  void Register(const std::string& elementName) {
    Register(elementName, &CreateAggregatable<Component>);
  }

  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown*, IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer*, IKSOXmlElement*,
                                                  IKSOObjectFactory*) override {
    return E_NOTIMPL;
  }

 private:
  HRESULT BuildOne(IComponentContainer* parent, IKSOXmlElement* element, InterfacePtr<IUnknown>& component);

  InterfacePtr<IUnknown> site_;
  std::map<std::string, Creator> creators_;
};

}  // namespace testsupport
