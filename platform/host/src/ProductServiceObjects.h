#pragma once
// The small objects the host offers under product service ids: the process's
// id source, the windows-changing notification (nothing to do in this host)
// and the component service 2B62 (no operations).
#include <atomic>

#include "ComSupport.h"
#include "interfaces/ProductServices.h"

class IdSource final : public MultiInterfaceObject<IIdSource> {
 public:
  // Unique among this source's ids, counting from 1; any thread. The host
  // has one source.
  HRESULT STDMETHODCALLTYPE NextId(long* id) override;

 private:
  std::atomic<long> next_{1};
};

class WindowsChangingSink final : public MultiInterfaceObject<IWindowsChangingSink> {
 public:
  HRESULT STDMETHODCALLTYPE WindowsChanging() override { return S_OK; }
};

// Answers only IUnknown and IID_IComponentService2B62.
class ComponentService2B62 final : public AggregatableObject {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
};
