#pragma once
// A site's event target: its listeners get a paint event carrying the
// site's surface on every redraw; it keeps the size it was told, a reset
// switch and the last transition it accepted.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/PlayerFaces.h"

namespace players {

class SiteEventTarget final : public MultiInterfaceObject<ISiteEventTarget, ISiteSetting, ISiteTransition> {
 public:
  HRESULT STDMETHODCALLTYPE AddListener(ISiteEvents* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(ISiteEvents* listener) override;
  HRESULT STDMETHODCALLTYPE SetSize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE Redraw() override;
  HRESULT STDMETHODCALLTYPE Switch(long on) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  // Accepts a list whose "type" can be read.
  HRESULT STDMETHODCALLTYPE StartTransition(IKSOPropertyList* settings) override;

  void SetSurface(IUnknown* surface) { surface_ = InterfacePtr<IUnknown>(surface); }
  void Detach();

  SIZE Size() const { return size_; }
  long Setting() const { return setting_; }
  long Resets() const { return resets_; }
  const std::string& Transition() const { return transition_; }
  size_t ListenerCount() const { return listeners_.size(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override { Detach(); }

 private:
  std::vector<InterfacePtr<ISiteEvents>> listeners_;
  InterfacePtr<IUnknown> surface_;
  SIZE size_{};
  long setting_ = 1;
  long resets_ = 0;
  std::string transition_;
};

}  // namespace players
