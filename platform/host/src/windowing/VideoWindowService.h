#pragma once
// The host's video-window service: video windows take over the display
// sites the host holds for them, and listen to it. This host holds no
// sites, so a take-over always fails; listeners are kept until withdrawn.
#include <vector>

#include "ComSupport.h"
#include "interfaces/Events.h"
#include "interfaces/PlayerFaces.h"

class VideoWindowService final : public MultiInterfaceObject<IVideoSiteTakeOver, IEventSource> {
 public:
  HRESULT STDMETHODCALLTYPE TakeOver(IUnknown* component, SIZE* videoSize, double* zoom, long* flag,
                                     IUnknown** site) override;
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override;

  size_t ListenerCount() const { return listeners_.size(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override { listeners_.clear(); }

 private:
  std::vector<InterfacePtr<IUnknown>> listeners_;
};
