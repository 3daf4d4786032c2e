#pragma once
// A site's video surface: what its user hands over (the painted background)
// is kept as the picture the site window shows while no video runs.
#include "players/Picture.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/PlayerFaces.h"

namespace players {

class SiteSurface final : public MultiInterfaceObject<IVideoSurface> {
 public:
  // Only 32-bit "ARGB" pictures are taken; E_INVALIDARG otherwise.
  HRESULT STDMETHODCALLTYPE Blit(const VideoSurfaceHeader* header, const BYTE* pixels, const RECT* source,
                                 const RECT* destination) override;

  void SetWindow(HWND window) { window_ = window; }
  const Picture& Background() const { return background_; }

 private:
  HWND window_ = nullptr;
  Picture background_;
};

}  // namespace players
