#pragma once
// A bare reference-counted object for tests of containers: answers IUnknown
// only, and tells whether it is still alive.
#include <memory>

#include "core/com/AggregatableObject.h"

namespace testsupport {

class CountedObject final : public AggregatableObject {
 public:
  // A new object with one reference for the caller.
  static CountedObject* Create() {
    auto* object = new CountedObject();
    object->AddRef();
    return object;
  }

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }

  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }
  // The references held on the object, by the test and by containers.
  LONG References() const { return RefCount(); }
  // Outlives the object, so a test can see that it was destroyed.
  std::shared_ptr<bool> destroyedFlag() const { return destroyed_; }

 private:
  CountedObject() = default;
  ~CountedObject() override { *destroyed_ = true; }

  std::shared_ptr<bool> destroyed_ = std::make_shared<bool>(false);
};

}  // namespace testsupport
