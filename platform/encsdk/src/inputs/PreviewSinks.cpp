/*
 * Keeps a list of preview sinks, each paired with the settings it was attached with, and fills in
 * the format a sink would get. Describe works only on the two bags it is given, while Attach,
 * Detach and Count share the list under one mutex. Attach ends by telling a video sink its picture
 * size out of the attach settings, so those need the size keys before the call, which is what
 * Describe writes into them.
 */
#include "inputs/PreviewSinks.h"

#include <algorithm>
#include <cstring>

#include "core/com/FaceOf.h"
#include "interfaces/PreviewWindowFaces.h"

namespace {

HRESULT CopyNumber(ITypedPropertyBag* source, ITypedPropertyBag* settings, const char* key) {
  ULONG value = 0;
  const HRESULT hr = source->GetUInt32(key, &value);
  return SUCCEEDED(hr) ? settings->SetUInt32(key, value) : hr;
}

bool IsVideo(ITypedPropertyBag* settings) {
  const char* format = nullptr;
  return SUCCEEDED(settings->GetString("MediaFormat", &format)) && std::strcmp(format, "UncompressedVideo") == 0;
}

// A sink that shows pictures learns the one it gets, told outside the lock:
// it may call back.
void ShowFirstPicture(ITypedPropertyBag* settings, IUnknown* sink) {
  // A sink without this face, or one attached for another format, stays attached and is simply
  // told nothing.
  auto shown = FaceOf<IKVPreviewSink>(sink);
  if (!shown.IsSet() || !IsVideo(settings)) return;
  ULONG width = 0;
  ULONG height = 0;
  LONG interval = 0;
  settings->GetUInt32("videoFrameWidth", &width);
  settings->GetUInt32("videoFrameHeight", &height);
  settings->GetInt32("sinkUpdateInterval", &interval);
  // The last argument marks a still: an interval of -1 passes 1, while 0 or 40 passes 0.
  shown->ShowPicture(static_cast<long>(width), static_cast<long>(height), interval == -1 ? 1 : 0);
}

}  // namespace

HRESULT PreviewSinks::Describe(ITypedPropertyBag* source, ITypedPropertyBag* settings) {
  if (!source || !settings) return E_POINTER;
  const char* format = nullptr;
  if (FAILED(settings->GetString("MediaFormat", &format))) return E_INVALIDARG;
  BOOL has = FALSE;
  if (std::strcmp(format, "UncompressedVideo") == 0) {
    // A source that cannot say whether it has video is treated as one without it.
    if (FAILED(source->GetBool("hasVideo", &has)) || !has) return E_FAIL;
    const char* color = nullptr;
    // The copy stops at the first key that fails, and keys already written stay in the settings.
    HRESULT hr = source->GetString("videoColorFormat", &color);
    if (SUCCEEDED(hr)) hr = settings->SetString("videoColorFormat", color);
    if (SUCCEEDED(hr)) hr = CopyNumber(source, settings, "videoFrameWidth");
    if (SUCCEEDED(hr)) hr = CopyNumber(source, settings, "videoFrameHeight");
    return hr;
  }
  if (std::strcmp(format, "UncompressedAudio") == 0) {
    if (FAILED(source->GetBool("hasAudio", &has)) || !has) return E_FAIL;
    return CopyNumber(source, settings, "audioChannels");
  }
  return E_INVALIDARG;
}

HRESULT PreviewSinks::Attach(ITypedPropertyBag* settings, IUnknown* sink) {
  if (!settings || !sink) return E_POINTER;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // A sink is known by its pointer. Attaching the same pointer twice replaces its settings, so
    // Count stays at 1 and a single Detach removes it.
    auto held =
        std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& entry) { return entry.first.Get() == sink; });
    if (held != sinks_.end()) {
      held->second = InterfacePtr<ITypedPropertyBag>(settings);
    } else {
      sinks_.emplace_back(InterfacePtr<IUnknown>(sink), InterfacePtr<ITypedPropertyBag>(settings));
    }
  }
  ShowFirstPicture(settings, sink);
  return S_OK;
}

HRESULT PreviewSinks::Detach(IUnknown* sink) {
  // Declared before the guard, so it is destroyed after the mutex is unlocked. Dropping the last
  // reference can run the sink's own code, which would deadlock if it called back in here under
  // the lock.
  std::pair<InterfacePtr<IUnknown>, InterfacePtr<ITypedPropertyBag>> released;
  std::lock_guard<std::mutex> guard(lock_);
  auto held = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& entry) { return entry.first.Get() == sink; });
  if (held == sinks_.end()) return E_FAIL;
  released = std::move(*held);
  sinks_.erase(held);
  return S_OK;
}

ULONG PreviewSinks::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<ULONG>(sinks_.size());
}
