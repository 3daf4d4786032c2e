#pragma once
// What the encoder SDK and a prefilter plug-in hand each other while frames
// flow: samples, the allocator that makes them and the receiver downstream,
// and the filter's stream interface. The SDK stand-in and the plug-in share
// this header, so slot orders are fixed.
#include <unknwn.h>

#include "core/com/Guid.h"

// Sample flag: the stream ends with this sample, which carries no frame.
inline constexpr ULONG kSampleEndOfStream = 4;

// One buffer of media data with its used size and flags.
struct IPrefilterSample : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetBuffer(BYTE** data) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) = 0;    // 4: the bytes in use
  virtual HRESULT STDMETHODCALLTYPE SetSize(ULONG size) = 0;     // 5: E_INVALIDARG past the capacity
  virtual HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetFlags(ULONG flags) = 0;   // 7
};

struct IPrefilterSampleAllocator : IUnknown {
  // A new empty sample with a reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE GetSample(IPrefilterSample** sample) = 0;  // 3
};

struct IPrefilterSampleReceiver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Receive(IPrefilterSample* sample) = 0;  // 3
};

// Stream set-up and sample processing of a prefilter.
struct IPrefilterStream : IUnknown {
  // The SDK's context, whose object factory makes property bags and ranges.
  virtual HRESULT STDMETHODCALLTYPE SetConfiguration(IUnknown* context) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE PrepareStream() = 0;                      // 4
  virtual HRESULT STDMETHODCALLTYPE StartStream() = 0;                        // 5
  virtual HRESULT STDMETHODCALLTYPE PauseStream() = 0;                        // 6
  virtual HRESULT STDMETHODCALLTYPE StopStream() = 0;                         // 7
  virtual HRESULT STDMETHODCALLTYPE SetSink(IPrefilterSampleReceiver* receiver) = 0;       // 8
  virtual HRESULT STDMETHODCALLTYPE SetAllocator(IPrefilterSampleAllocator* allocator) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE ProcessSample(IPrefilterSample* sample) = 0;           // 10
};

OSTREL_GUID(IID_IPrefilterStream, 0x00627955, 0x83B2, 0x407F, 0x86, 0x2D, 0x92, 0x4F, 0xF1, 0x51, 0x7E, 0xA9);
// The same interface under the id of its earlier version.
OSTREL_GUID(IID_IPrefilterStreamEarlier, 0xFB17765C, 0x73DB, 0x44AE, 0xA8, 0x7C, 0xFF, 0xFA, 0x14, 0x8F, 0xED, 0x0B);
// The sample interfaces are the stand-in SDK's own ids.
OSTREL_GUID(IID_IPrefilterSample, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x01);
OSTREL_GUID(IID_IPrefilterSampleAllocator, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x02);
OSTREL_GUID(IID_IPrefilterSampleReceiver, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x03);

OSTREL_INTERFACE_ID(IPrefilterStream, IID_IPrefilterStream);
OSTREL_INTERFACE_ID(IPrefilterSample, IID_IPrefilterSample);
OSTREL_INTERFACE_ID(IPrefilterSampleAllocator, IID_IPrefilterSampleAllocator);
OSTREL_INTERFACE_ID(IPrefilterSampleReceiver, IID_IPrefilterSampleReceiver);
