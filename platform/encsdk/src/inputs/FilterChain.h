#pragma once
// The base of the SDK objects that are also filter chains: inputs (their
// prefilters) and destinations (their postfilters), with the further faces
// of the class. The chain travels with the object's settings when it swaps
// them.
#include "jobmodel/FilterChainFace.h"
#include "jobs/ObjectList.h"
#include "jobs/SdkObject.h"

template <class... Extra>
class FilterChainObject : public SdkObject<IKVFilterChain, Extra...> {
 public:
  HRESULT STDMETHODCALLTYPE AppendFilter(ITypedPropertyBag* filter) override { return filters_.Append(filter); }
  HRESULT STDMETHODCALLTYPE GetFilter(ULONG index, ITypedPropertyBag** filter) override {
    return filters_.Get(index, filter);
  }
  HRESULT STDMETHODCALLTYPE RemoveFilter(ULONG index) override { return filters_.Remove(index); }
  HRESULT STDMETHODCALLTYPE MoveFilter(ULONG from, ULONG to) override { return filters_.Move(from, to); }
  ULONG STDMETHODCALLTYPE GetFilterCount() override { return filters_.Count(); }

  ObjectList<ITypedPropertyBag>& Filters() { return filters_; }
  HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) override {
    if (!lists) return E_POINTER;
    *lists = {filters_.Held(true)};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) override {
    return lists && lists->size() == 1 && filters_.TakeHeld((*lists)[0]) ? S_OK : E_FAIL;
  }

 protected:
  void SwapMore(SdkObject<IKVFilterChain, Extra...>& other) override {
    filters_.Swap(static_cast<FilterChainObject&>(other).filters_);
  }

 private:
  ObjectList<ITypedPropertyBag> filters_;
};
