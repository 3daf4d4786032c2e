#pragma once
// A paired scroller for the double-scroller actor tests: it keeps the actor
// it was handed (not owning, as the actor owns the scroller while attached),
// answers four values and logs the calls that set them: "SetValues 3 4".
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "kestrin/ControlActorFaces.h"

class FakeDoubleScroller final : public MultiInterfaceObject<IDoubleScroller> {
 public:
  IUnknown* actor = nullptr;
  long values[4] = {11, 22, 33, 44};
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE SetActor(IUnknown* newActor) override {
    actor = newActor;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  long STDMETHODCALLTYPE GetValue1() override { return values[0]; }
  long STDMETHODCALLTYPE GetValue2() override { return values[1]; }
  long STDMETHODCALLTYPE GetValue3() override { return values[2]; }
  long STDMETHODCALLTYPE GetValue4() override { return values[3]; }
  HRESULT STDMETHODCALLTYPE SetValue1(long value) override {
    calls.push_back("SetValue1 " + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValue2(long value) override {
    calls.push_back("SetValue2 " + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValues(long first, long second) override {
    calls.push_back("SetValues " + std::to_string(first) + " " + std::to_string(second));
    return S_OK;
  }
};
