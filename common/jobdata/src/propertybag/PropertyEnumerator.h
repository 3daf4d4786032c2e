#pragma once
// A walk over a bag's store in name order. The cursor is the current name,
// so changes to the bag between steps never leave it dangling.
#include <optional>
#include <string>

#include "foundation/PropertyStore.h"
#include "foundation/RefObject.h"

class PropertyEnumerator final : public RefObject<ITypedPropertyEnumerator> {
 public:
  PropertyEnumerator(ITypedPropertyBag* owner, const PropertyStore& store, bool bagsOnly)
      : owner_(owner), store_(store), bagsOnly_(bagsOnly) {}

  ULONG STDMETHODCALLTYPE GetCount() override { return store_.Count(); }
  HRESULT STDMETHODCALLTYPE First(ITypedProperty** property) override;
  HRESULT STDMETHODCALLTYPE Next(ITypedProperty** property) override;
  HRESULT STDMETHODCALLTYPE Current(ITypedProperty** property) override;

 private:
  InterfacePtr<ITypedPropertyBag> owner_;
  const PropertyStore& store_;
  bool bagsOnly_;
  std::optional<std::string> current_;  // none before First and at the end
  bool started_ = false;
};
