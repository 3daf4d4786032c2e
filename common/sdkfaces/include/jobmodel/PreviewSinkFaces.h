#pragma once
// The encoder SDK's preview sinks: an input shows its source to the sinks
// attached to it, a job its encoded output; a capture input's device runs
// for previews while it is not encoding.
#include "jobmodel/TypedPropertyBag.h"

// Answered by an input and by a job (its output).
struct IKVSinkHost : IUnknown {
  // 3: the format keys of the settings' "MediaFormat" ("UncompressedVideo":
  // "videoColorFormat", "videoFrameWidth", "videoFrameHeight";
  // "UncompressedAudio": "audioChannels", "audioSampleRate").
  virtual HRESULT STDMETHODCALLTYPE DescribeFormat(ITypedPropertyBag* settings) = 0;
  // 4: `sink` gets the media the settings describe; attaching it again
  // replaces its settings.
  virtual HRESULT STDMETHODCALLTYPE AttachSink(ITypedPropertyBag* settings, IUnknown* sink) = 0;
  // 5: E_FAIL for a sink that is not attached.
  virtual HRESULT STDMETHODCALLTYPE DetachSink(IUnknown* sink) = 0;
  virtual ULONG STDMETHODCALLTYPE GetSinkCount() = 0;  // 6
};

struct IKVCapturePreview : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StartPreview() = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE StopPreview() = 0;   // 4
};

OSTREL_GUID(IID_IKVSinkHost, 0xF71A6355, 0x0DD6, 0x4F3F, 0xAB, 0xC9, 0x9A, 0x38, 0x32, 0x58, 0xFB, 0xD0);
OSTREL_GUID(IID_IKVCapturePreview, 0x5851036C, 0xC40D, 0x4FF6, 0xBB, 0x02, 0x3E, 0xA7, 0x3F, 0x29, 0x15, 0x16);
OSTREL_INTERFACE_ID(IKVSinkHost, IID_IKVSinkHost);
OSTREL_INTERFACE_ID(IKVCapturePreview, IID_IKVCapturePreview);
