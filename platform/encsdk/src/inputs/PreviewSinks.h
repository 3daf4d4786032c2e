#pragma once
// The preview sinks attached to an input or a job, with the settings each
// was attached with, kept for as long as they are attached. The stand-in
// sends them no media: a video sink that answers IKVPreviewSink is told the
// picture when it is attached, a still when its "sinkUpdateInterval" is -1.
#include <mutex>
#include <utility>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"

class PreviewSinks {
 public:
  // Copies the format keys that the settings' "MediaFormat" asks for from
  // `source`; E_INVALIDARG for another format, E_FAIL when the source lacks
  // that medium.
  static HRESULT Describe(ITypedPropertyBag* source, ITypedPropertyBag* settings);

  HRESULT Attach(ITypedPropertyBag* settings, IUnknown* sink);
  HRESULT Detach(IUnknown* sink);
  ULONG Count();

 private:
  std::mutex lock_;
  std::vector<std::pair<InterfacePtr<IUnknown>, InterfacePtr<ITypedPropertyBag>>> sinks_;
};
