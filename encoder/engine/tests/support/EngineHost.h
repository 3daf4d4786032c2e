#pragma once
// The host as the product's tests see it: a site whose factory hands out
// the host services (the host's real dispatch queue on this thread's message
// window, application control and message dispatcher) and the recording
// doubles the product reaches by class id (log receiver, preferences,
// dialog holders), and whose service registry records declarations. Tests
// that build windows hand it a real host: what it does not provide itself
// (the host services among them) is then made by that host.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Journal.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/ServiceRegistry.h"
#include "services/DispatchQueue.h"
#include "services/MessageWindow.h"

class EngineHost final : public MultiInterfaceObject<IKSOObjectFactory, IServiceRegistry> {
 public:
  EngineHost();
  ~EngineHost() override;

  // Every request for the class id gets `object` (held by the host).
  void Provide(REFCLSID clsid, IUnknown* object);
  // Every request gets a new object from `make`.
  void ProvideEach(REFCLSID clsid, std::function<IUnknown*()> make);
  // Class ids this host does not provide go to `site` from now on.
  void ForwardTo(IUnknown* site);
  // Without the dispatch service posts fail.
  bool dispatchAvailable = true;

  IUnknown* Site() { return static_cast<IKSOObjectFactory*>(this); }
  Journal& Heard() { return journal_; }
  // Requests per class id, by its first 32 bits.
  int Requests(unsigned long data1) { return requests_[data1]; }

  // Runs this thread's messages (the dispatch queue's callbacks among them)
  // until `done` holds or `limitMs` passes; whether it held.
  bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 10000);
  // Runs `work` on another thread while this one pumps; whether it ended in time.
  bool PumpWhile(const std::function<void()>& work, DWORD limitMs = 10000);

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;

  HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) override;

  DispatchQueue& Queue() { return *queue_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  Journal journal_;
  MessageWindow window_;
  std::unique_ptr<DispatchQueue> queue_;
  InterfacePtr<IUnknown> services_;
  InterfacePtr<IKSOObjectFactory> forward_;
  std::vector<std::pair<GUID, InterfacePtr<IUnknown>>> provided_;
  std::vector<std::pair<GUID, std::function<IUnknown*()>>> makers_;
  std::map<unsigned long, int> requests_;
};
