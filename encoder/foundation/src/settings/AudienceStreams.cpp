/*
 * Finds, collects and replaces the streams of an audience, which are property bags told apart by
 * their text values. The lookups walk the streams by index through StreamAt and take the first
 * match, with unreadable values counting as no match. ApplyUserStreamProperties builds a new
 * stream from a codec's properties and puts it at the old stream's index, so the order the lookups
 * depend on stays the same.
 */
#include "foundation/EncodingSettings.h"
#include "settings/BagReads.h"

namespace {

bool Walking(HRESULT hr) { return SUCCEEDED(hr) && hr != kPropertyEnumEnd; }

// The position of a stream object among the audience's streams, or -1.
int IndexOfStream(IKVAudience* audience, ITypedPropertyBag* stream) {
  // COM guarantees one IUnknown pointer per object, while pointers to its other interfaces may
  // differ, so both sides are compared by IUnknown.
  InterfacePtr<IUnknown> identity;
  stream->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
  const ULONG count = audience->GetStreamCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> candidate = StreamAt(audience, i);
    InterfacePtr<IUnknown> candidateIdentity;
    if (candidate.IsSet()) {
      candidate->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(candidateIdentity.Receive()));
    }
    // The IsSet test keeps a slot that could not be read from matching a null identity.
    if (candidateIdentity.IsSet() && candidateIdentity.Get() == identity.Get()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

InterfacePtr<ITypedPropertyBag> VideoStreamOf(IKVAudience* audience) {
  const ULONG count = audience ? audience->GetStreamCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> stream = StreamAt(audience, i);
    if (TextIs(stream.Get(), "pluginType", "videoStream")) return stream;
  }
  return {};
}

// A null stream pointer makes this a plain existence test, and *stream is left as it was when
// nothing is found.
int FindVideoStream(IKVAudience* audience, ITypedPropertyBag** stream) {
  InterfacePtr<ITypedPropertyBag> video = VideoStreamOf(audience);
  if (!video.IsSet()) return 0;
  if (stream) video.AddRefTo(stream);
  return 1;
}

int GetVideoCodecName(IKVAudience* audience, std::string& name) {
  const char* codec = TextOf(VideoStreamOf(audience).Get(), "codecName");
  if (!codec) return 0;
  name = codec;
  return 1;
}

int FindAudioStream(IKVAudience* audience, const char* audioMode, const char* presentation,
                    ITypedPropertyBag** stream) {
  const ULONG count = audience && audioMode && presentation ? audience->GetStreamCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> candidate = StreamAt(audience, i);
    if (!TextIs(candidate.Get(), "pluginType", "audioStream")) continue;
    InterfacePtr<ITypedPropertyBag> context;
    // TextIs is false for a null bag, so the candidate is set by the time it is used here.
    if (FAILED(candidate->GetBag("streamContext", context.Receive()))) continue;
    if (TextIs(context.Get(), "audioMode", audioMode) && TextIs(context.Get(), "presentationType", presentation)) {
      if (stream) candidate.AddRefTo(stream);
      return 1;
    }
  }
  return 0;
}

// Appends to the list without clearing it and uses up the caller's reference to the audience. A
// stream that cannot be read still gets an empty entry, so the return value matches the number of
// entries added.
int CollectStreams(IKVAudience* audience, BagList& streams) {
  if (!audience) return 0;
  const ULONG count = audience->GetStreamCount();
  for (ULONG i = 0; i < count; ++i) streams.push_back(StreamAt(audience, i));
  audience->Release();
  return static_cast<int>(count);
}

HRESULT ApplyUserStreamProperties(IKVJobFactory* factory, IKVAudience* audience, ITypedPropertyBag* stream,
                                  ITypedPropertyBag** newStream, ITypedPropertyBag* codec) {
  if (!factory || !audience || !stream || !newStream || !codec) return E_INVALIDARG;
  *newStream = nullptr;
  InterfacePtr<ITypedPropertyBag> instantiation, userBag;
  InterfacePtr<IUnknown> userObject;
  HRESULT hr = codec->GetBag("instantiationProps", instantiation.Receive());
  if (SUCCEEDED(hr)) hr = stream->GetObject("userSpecifiedPropBag", userObject.Receive());
  if (SUCCEEDED(hr)) hr = userBag.QueryFrom(userObject.Get());
  if (FAILED(hr)) return hr;
  if (!instantiation.IsSet() || !userBag.IsSet()) return E_FAIL;

  InterfacePtr<ITypedPropertyEnumerator> walk;
  hr = instantiation->Enumerate(walk.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedProperty> p;
  for (HRESULT step = walk->First(p.Receive()); Walking(step); step = walk->Next(p.Receive())) {
    // The codec's properties are written into the bag got from the old stream, which then serves
    // as the source for the new stream.
    hr = userBag->SetProperty(p.Get());
    if (FAILED(hr)) return hr;
  }

  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> replacement;
  hr = factory->CreateFromProperties(CLSID_KVStream, userBag.Get(), made.Receive(), 1, 0);
  if (SUCCEEDED(hr)) hr = replacement.QueryFrom(made.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedPropertyBag> context;
  if (SUCCEEDED(stream->GetBag("streamContext", context.Receive()))) {
    replacement->SetBag("streamContext", context.Get());
  }

  const int index = IndexOfStream(audience, stream);
  if (index < 0) return E_FAIL;
  hr = audience->RemoveStream(static_cast<ULONG>(index));
  if (SUCCEEDED(hr)) hr = audience->AppendStream(replacement.Get());
  // With three streams and index 1, the removal leaves two, the append puts the new stream at 2,
  // and the move brings it to 1.
  if (SUCCEEDED(hr)) hr = audience->MoveStream(audience->GetStreamCount() - 1, static_cast<ULONG>(index));
  if (SUCCEEDED(hr)) replacement.AddRefTo(newStream);
  return hr;
}
