#pragma once
// The small objects the host offers under product service ids: the process's
// id source and the component service 2B62 (no operations). The
// windows-changing service is WindowsChangingService.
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

// Answers only IUnknown and IID_IComponentService2B62.
class ComponentService2B62 final : public AggregatableObject {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
};
