#pragma once
// The window opener of a product that has no windows of its own to open (the
// demo product, tests, benchmarks): PostCallback hands the callback to the
// host's dispatch service, reached through the site the opener was given;
// the other operations are not implemented.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "kestrin/WindowOpenerFace.h"

class DispatchWindowOpener final : public MultiInterfaceObject<IKestrinWindowOpener, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override;

  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  // A new opener over the site.
  static HRESULT Create(IUnknown* site, IKestrinWindowOpener** out);

 private:
  InterfacePtr<IUnknown> site_;
};
