#pragma once
// The video window's listener on its display site's event target: paint
// events of the site reach the window, which paints its background onto the
// site's surface. Holds the window, the site and the target while it lives;
// registers with the target when made; Close (run again by the last
// release) unregisters, detaches the target from the site and lets the
// target, the site and the window go, in that order.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/PlayerFaces.h"

class VideoSiteListener final : public MultiInterfaceObject<ISiteEvents> {
 public:
  // What receives the paint events.
  struct Painter {
    virtual void PaintSite(IUnknown* surface) = 0;
    virtual IUnknown* PainterIdentity() = 0;

   protected:
    ~Painter() = default;
  };

  // A listener registered with the site's event target; null when the site
  // has no target.
  static InterfacePtr<VideoSiteListener> Create(Painter* window, IDisplaySite* site);

  ISiteEventTarget* Target() const { return target_.Get(); }
  // The target's own faces, for its reset switch and the transition.
  template <class Face>
  InterfacePtr<Face> TargetFace() const {
    InterfacePtr<Face> face;
    if (target_.IsSet()) face.QueryFrom(target_.Get());
    return face;
  }
  void Close();
  bool TransitionPending() const { return transitionPending_; }
  void SetTransitionPending(bool pending) { transitionPending_ = pending; }

  HRESULT STDMETHODCALLTYPE WatchSite(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSiteEvent(long code, LONG_PTR data, IUnknown* object) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override { Close(); }

 private:
  Painter* window_ = nullptr;
  InterfacePtr<IUnknown> windowHold_;
  InterfacePtr<IDisplaySite> site_;
  InterfacePtr<ISiteEventTarget> target_;
  bool transitionPending_ = false;
};
