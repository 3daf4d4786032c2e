#pragma once
// The host's service object as a product sees it: application control, message
// dispatcher and the top-level container. Records what the product does.
#include <vector>

#include "FakeContainer.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/MessageDispatch.h"

class FakeApplication final
    : public MultiInterfaceObject<IApplicationControl, IMessageDispatcher, testsupport::FakeChildList> {
 public:
  // IApplicationControl
  HRESULT STDMETHODCALLTYPE Run() override {
    ++runs;
    return runResult;
  }
  BOOL STDMETHODCALLTYPE IsRunning() override { return running; }
  HRESULT STDMETHODCALLTYPE Quit() override {
    ++quits;
    return S_OK;
  }

  // IMessageDispatcher
  HRESULT STDMETHODCALLTYPE Register(IMessageTarget* target) override {
    targets.push_back(target);
    return registerResult;
  }
  HRESULT STDMETHODCALLTYPE Unregister(IMessageTarget* target) override {
    unregistered.push_back(target);
    return S_OK;
  }

  HRESULT runResult = S_OK;
  HRESULT registerResult = S_OK;
  BOOL running = FALSE;
  int runs = 0;
  int quits = 0;
  std::vector<IMessageTarget*> targets;       // registered, in order
  std::vector<IMessageTarget*> unregistered;  // in order
};
