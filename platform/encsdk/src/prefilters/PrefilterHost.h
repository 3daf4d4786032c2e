/*
 * Declares the object that a caller sees as IPrefilterHost: it holds a plug-in DLL's handle beside
 * reference-counted pointers to a context, a library, a filter and a stream. The filter and the
 * context are handed out inline from those held pointers, while frames and samples come in through
 * the push methods. One allocator, typed as the concrete class, serves the samples.
 */
#pragma once
// The SDK stand-in's prefilter host (encsdk/PrefilterHost.h).
#include <windows.h>

#include "encsdk/PrefilterHostFace.h"
#include "foundation/RefObject.h"
#include "prefilters/SdkSample.h"

class PrefilterHost final : public RefObject<IPrefilterHost> {
 public:
  static HRESULT Create(IPrefilterHost** out);

  HRESULT STDMETHODCALLTYPE LoadFilter(const char* folder, const char* pluginName) override;
  HRESULT STDMETHODCALLTYPE GetFilter(IUnknown** filter) override { return HandOut(filter_, filter); }
  HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) override { return HandOut(context_, context); }
  HRESULT STDMETHODCALLTYPE StartFilter(ITypedPropertyBag* settings, ULONG width, ULONG height, double rate,
                                        IPrefilterSampleReceiver* sink) override;
  HRESULT STDMETHODCALLTYPE PushFrame(const BYTE* frame, ULONG size) override;
  HRESULT STDMETHODCALLTYPE EndStream() override;
  HRESULT STDMETHODCALLTYPE NewSample(ULONG size, IPrefilterSample** sample) override;
  HRESULT STDMETHODCALLTYPE PushSample(IPrefilterSample* sample) override;

  PrefilterHost();
  ~PrefilterHost() override;

 private:
  // The filter of the plug-in DLL if it has the named component.
  HRESULT FindInLibrary(IUnknown* library, const char* pluginName);
  HRESULT Negotiate(ULONG width, ULONG height, double rate);
  void Unload();

  InterfacePtr<IUnknown> context_;
  // A bare handle, which no destructor frees. Objects whose code lives in a DLL have to be
  // released before that DLL is freed.
  HMODULE plugin_ = nullptr;
  InterfacePtr<IUnknown> library_;
  InterfacePtr<IUnknown> filter_;
  InterfacePtr<IPrefilterStream> stream_;
  // The frames' samples come from the allocator the filter was given.
  InterfacePtr<SdkSampleAllocator> allocator_;
  bool configured_ = false;
};
