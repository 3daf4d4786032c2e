/*
 * Acts as the object factory and host of the engine under test. Creation requests are counted,
 * then answered from the built-in host services, registered objects, makers or a forwarding site.
 * Posted callbacks go into a queue that a window message runs, so they run only while the test
 * pumps messages.
 */
#include "EngineHost.h"

#include <atomic>
#include <thread>

#include "MessagePump.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"
#include "interfaces/MessageDispatch.h"

namespace {

// The host services of the tests: posts go to the host's dispatch queue;
// quitting and the dispatcher's registrations are journalled.
class HostServicesDouble final
    : public MultiInterfaceObject<IHostServices, IDispatchService, IApplicationControl, IMessageDispatcher> {
 public:
  // Must come before Post or Quit, which use these plain pointers without a null check.
  void Bind(EngineHost* host, DispatchQueue* queue) {
    host_ = host;
    queue_ = queue;
  }
  HRESULT STDMETHODCALLTYPE Post(IUnknown* callback) override {
    if (!host_->dispatchAvailable) return E_FAIL;
    return queue_->Post(callback);
  }
  HRESULT STDMETHODCALLTYPE Run() override { return S_OK; }
  BOOL STDMETHODCALLTYPE IsRunning() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE Quit() override {
    host_->Heard().Add("Quit");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Register(IMessageTarget*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unregister(IMessageTarget*) override {
    host_->Heard().Add("Host.Unregister");
    return S_OK;
  }

 private:
  EngineHost* host_ = nullptr;
  DispatchQueue* queue_ = nullptr;
};

// Uses only the first field of the id, padded to eight hex digits: 0x1A2B becomes "00001A2B". Ids
// that share that field give the same text.
std::string IdText(REFCLSID id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lX", id.Data1);
  return text;
}

}  // namespace

EngineHost::EngineHost() {
  queue_ = std::make_unique<DispatchQueue>(window_);
  // The handler calls through queue_, so the queue is made before the window can receive a
  // message.
  window_.Create({{DispatchQueue::kRunMessage, [this] { queue_->RunNext(); }}});
  IUnknown* made = nullptr;
  CreateAggregatable<HostServicesDouble>(nullptr, &made);
  services_ = InterfacePtr<IUnknown>::Adopt(made);
  static_cast<HostServicesDouble*>(static_cast<AggregatableObject*>(made))->Bind(this, queue_.get());
}

EngineHost::~EngineHost() {
  queue_->Clear();
  window_.Destroy();
}

// Lets go of the held objects but keeps the window. Later requests for the host services fail
// until a new site is set.
void EngineHost::Shutdown() {
  queue_->Clear();
  provided_.clear();
  makers_.clear();
  services_.Release();
  forward_.Release();
}

void EngineHost::ForwardTo(IUnknown* site) {
  forward_.Release();
  if (site) forward_.QueryFrom(site);
}

void EngineHost::Provide(REFCLSID clsid, IUnknown* object) { provided_.emplace_back(clsid, InterfacePtr<IUnknown>(object)); }

// The maker runs on each request, and its result goes to the caller as it is, so it must already
// carry the caller's reference.
void EngineHost::ProvideEach(REFCLSID clsid, std::function<IUnknown*()> make) {
  makers_.emplace_back(clsid, std::move(make));
}

HRESULT EngineHost::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Counted before any lookup, so failed and forwarded requests count too.
  ++requests_[clsid.Data1];
  // A forwarding site comes first for the host services but last for other classes, so registered
  // objects override it.
  if (forward_.IsSet() && IsEqualCLSID(clsid, IID_IHostServices)) return forward_->CreateInstance(clsid, out);
  if (IsEqualCLSID(clsid, IID_IHostServices)) {
    services_.AddRefTo(out);
    return services_.IsSet() ? S_OK : E_FAIL;
  }
  for (auto& [id, object] : provided_) {
    if (IsEqualCLSID(id, clsid)) {
      object.AddRefTo(out);
      return S_OK;
    }
  }
  for (auto& [id, make] : makers_) {
    if (IsEqualCLSID(id, clsid)) {
      *out = make();
      return *out ? S_OK : E_OUTOFMEMORY;
    }
  }
  return forward_.IsSet() ? forward_->CreateInstance(clsid, out) : E_FAIL;
}

HRESULT EngineHost::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  return outer ? E_FAIL : CreateInstance(clsid, out);
}

HRESULT EngineHost::Declare(REFCLSID id) {
  journal_.Add("Declare " + IdText(id));
  return S_OK;
}

HRESULT EngineHost::Withdraw(REFCLSID id) {
  journal_.Add("Withdraw " + IdText(id));
  return S_OK;
}

bool EngineHost::PumpUntil(const std::function<bool()>& done, DWORD limitMs) {
  return testsupport::PumpMessagesUntil(done, limitMs);
}

// Runs work on a second thread while this one pumps, so work may wait for messages handled here.
bool EngineHost::PumpWhile(const std::function<void()>& work, DWORD limitMs) {
  // Shared with the worker, which may still set the flag after a timeout has ended this call.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([work, finished] {
    work();
    *finished = true;
  });
  const bool ended = PumpUntil([&] { return finished->load(); }, limitMs);
  if (ended) {
    worker.join();
  } else {
    // The worker runs on after a timeout, so whatever work refers to must outlive it.
    worker.detach();
  }
  return ended;
}
