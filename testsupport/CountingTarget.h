#pragma once
// A message target for the host's dispatcher that counts the locks it holds:
// one per open top-level window that no other window owns.
#include "core/com/AggregatableObject.h"
#include "interfaces/MessageDispatch.h"

namespace testsupport {

class CountingTarget final : public MultiInterfaceObject<IMessageTarget> {
 public:
  HRESULT STDMETHODCALLTYPE Lock() override {
    ++locks;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unlock() override {
    --locks;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG, ULONG_PTR) override { return S_OK; }
  long locks = 0;
};

}  // namespace testsupport
