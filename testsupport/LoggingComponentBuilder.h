/*
 * Stands between a caller and a real component builder: the four build calls go on with their
 * arguments unchanged, and the caller gets the inner builder's own result. Only Build leaves a
 * line in the log; the other three pass silently.
 */
#pragma once
// Passes every call on to a component builder, and logs
// "<element>: <result hex>" for each element a caller asks it to Build.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"

namespace testsupport {

class LoggingComponentBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  explicit LoggingComponentBuilder(IComponentBuilder* builder) : builder_(builder) {}

  // Lines stand in the order the builds returned, not the order they began: a Build that reaches
  // this object from within another is logged before the outer one.
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                                        IUnknown** component) override {
    return builder_->BuildBefore(insertBefore, parent, element, component);
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** result) override {
    return builder_->BuildChildren(container, element, result);
  }
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer* parent, IKSOXmlElement* element,
                                                  IKSOObjectFactory* site) override {
    return builder_->BuildChildrenWithSite(parent, element, site);
  }

 private:
  InterfacePtr<IComponentBuilder> builder_;
};

}  // namespace testsupport
