#pragma once
// A job's event source: the sinks attached to it, each posted every status
// record of a run. Sinks attach and detach from any thread, also during a run.
#include <mutex>
#include <vector>

#include "foundation/RefObject.h"
#include "jobmodel/StatusEventFaces.h"

class StatusSinks final : public RefObject<IStatusEventSource> {
 public:
  HRESULT STDMETHODCALLTYPE Attach(IStatusSink* sink) override;
  HRESULT STDMETHODCALLTYPE Detach(IStatusSink* sink) override;

  void Post(LONG code, const LONG* value, const char* text, IUnknown* object);
  void Post(LONG code) { Post(code, nullptr, nullptr, nullptr); }
  void Post(LONG code, LONG value, IUnknown* object = nullptr) { Post(code, &value, nullptr, object); }

 private:
  std::mutex lock_;
  std::vector<InterfacePtr<IStatusSink>> sinks_;
};
