#pragma once
// The SDK stand-in's prefilter host: runs one prefilter plug-in over raw
// frames as the encoder's processing thread does. Made by the SDK DLL's
// KSOCreatePrefilterHost export.
#include "prefilter/PrefilterSdk.h"
#include "jobmodel/TypedPropertyBag.h"

struct IPrefilterHost : IUnknown {
  // Finds the plug-in whose component is named `pluginName` among the DLLs of
  // `folder` and makes its filter; HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)
  // when no DLL there has it.
  virtual HRESULT STDMETHODCALLTYPE LoadFilter(const char* folder, const char* pluginName) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetFilter(IUnknown** filter) = 0;                           // 4
  // The context the host configures its filter with.
  virtual HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) = 0;                         // 5
  // Configures the filter with the settings (or none) on its first start,
  // negotiates I420 frames of the size, connects the host's sample allocator
  // and `sink`, and starts the stream.
  virtual HRESULT STDMETHODCALLTYPE StartFilter(ITypedPropertyBag* settings, ULONG width, ULONG height,
                                                double rate, IPrefilterSampleReceiver* sink) = 0;  // 6
  // A copy of one frame in a new sample, through the filter.
  virtual HRESULT STDMETHODCALLTYPE PushFrame(const BYTE* frame, ULONG size) = 0;  // 7
  // The end-of-stream sample, through the filter.
  virtual HRESULT STDMETHODCALLTYPE EndStream() = 0;  // 8
  // A sample of `size` bytes from the started filter's allocator, for the
  // caller to fill (a frame read straight into it costs no copy) and hand to
  // PushSample. May be called on another thread while samples are pushed.
  virtual HRESULT STDMETHODCALLTYPE NewSample(ULONG size, IPrefilterSample** sample) = 0;  // 9
  // A filled sample, through the filter.
  virtual HRESULT STDMETHODCALLTYPE PushSample(IPrefilterSample* sample) = 0;  // 10
};

OSTREL_GUID(IID_IPrefilterHost, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x06);
OSTREL_INTERFACE_ID(IPrefilterHost, IID_IPrefilterHost);

using KSOCreatePrefilterHostProc = HRESULT(__cdecl*)(IPrefilterHost** out);
using KSOCreatePrefilterContextProc = HRESULT(__cdecl*)(IUnknown** out);
