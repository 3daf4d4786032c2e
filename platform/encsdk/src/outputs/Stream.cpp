/*
 * Makes streams from a bag and starts their figures. CreateFrom fills the object and a second bag
 * from the same settings. BeginRun gathers the targets from the stream's settings and the given
 * bit rate and passes them to the figures object.
 */
#include "outputs/Stream.h"

#include <cstring>

#include "foundation/PropertyBag.h"
#include "jobs/SdkCreation.h"

HRESULT Stream::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  InterfacePtr<IUnknown> made;
  HRESULT hr = CreateSdkObjectFrom<Stream, ITypedPropertyBag>(settings, made.Receive());
  if (FAILED(hr)) return hr;
  if (settings) {
    // A second, separate copy: the bag as given.
    InterfacePtr<ITypedPropertyBag> stream, userBag;
    hr = stream.QueryFrom(made.Get());
    if (SUCCEEDED(hr)) hr = PropertyBag::Create(userBag.Receive());
    if (SUCCEEDED(hr)) hr = CopySettingsInto(userBag.Get(), settings);
    if (SUCCEEDED(hr)) hr = stream->SetObject("userSpecifiedPropBag", userBag.Get());
    if (FAILED(hr)) return hr;
  }
  // The caller's pointer is written only here; until then the local reference releases a half-made
  // stream on failure.
  made.CopyTo(out);
  return S_OK;
}

HRESULT Stream::BeginRun(ULONG bitrate) {
  StreamTargets targets;
  const char* type = nullptr;
  targets.video = SUCCEEDED(GetString("pluginType", &type)) && type && std::strcmp(type, "videoStream") == 0;
  targets.bitrate = bitrate;
  GetDouble("maxFrameRate", &targets.fps);
  ULONG quality = 0;
  if (SUCCEEDED(GetUInt32("quality", &quality))) targets.quality = static_cast<LONG>(quality);
  // Records whether the latency was set at all, so that an unset one can be told from zero.
  targets.hasPreroll = SUCCEEDED(GetDouble("maxStartupLatency", &targets.preroll));
  figures_.Begin(targets);
  return S_OK;
}
