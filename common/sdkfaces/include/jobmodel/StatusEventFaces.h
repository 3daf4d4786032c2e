#pragma once
// How an encoding run reports: the SDK job's event source (its slot 54)
// attaches sinks, and during a run posts status records {code, value, text,
// object} to each of them from whatever thread runs the encode.
#include <unknwn.h>

#include "core/com/Guid.h"

struct IStatusSink : IUnknown {
  // 3: `value` is absent when null; the text is copied and the object
  // referenced by the receiver, so both may go when the call returns.
  virtual HRESULT STDMETHODCALLTYPE Post(LONG code, const LONG* value, const char* text, IUnknown* object) = 0;
};

struct IStatusEventSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Attach(IStatusSink* sink) = 0;  // 3
  // 4: E_FAIL for a sink that is not attached.
  virtual HRESULT STDMETHODCALLTYPE Detach(IStatusSink* sink) = 0;
};

// Status codes of a run, as a run posts them.
enum StatusCode : LONG {
  kStatusRunStarted = 0,
  kStatusFirstPass = 2,
  kStatusPassEnded = 3,
  kStatusSecondPass = 4,
  kStatusRunEnded = 5,
  kStatusProgress = 6,
  kStatusProgressOther = 7,
  kStatusDestinationOpened = 120,
  kStatusDestinationMerging = 121,
  kStatusDestinationDone = 122,
  kStatusDestinationFailed = 123,
  kStatusDestinationIgnored = 124,
  kStatusDestinationState3 = 125,
  kStatusDestinationState4 = 126,
  kStatusDestinationState5 = 127,
};

OSTREL_GUID(IID_IStatusSink, 0x5B0E3C21, 0x7A1D, 0x4C8F, 0x9B, 0x33, 0x2E, 0x61, 0x0D, 0x4F, 0x88, 0x17);
OSTREL_GUID(IID_IStatusEventSource, 0x5B0E3C22, 0x7A1D, 0x4C8F, 0x9B, 0x33, 0x2E, 0x61, 0x0D, 0x4F, 0x88, 0x17);
OSTREL_INTERFACE_ID(IStatusSink, IID_IStatusSink);
OSTREL_INTERFACE_ID(IStatusEventSource, IID_IStatusEventSource);
