#pragma once
// "dragactor": a drag handle resizes a component. The actor is attached to
// the handle (its control's "role" is "dragger") and, when a particular
// component is to be resized, to that component too ("dragcomponent");
// otherwise the drag resizes the handle's window.
#include "interfaces/Events.h"
#include "interfaces/Layout.h"
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_DragActor, 0x18B6836B, 0x9914, 0x4D8A, 0xAE, 0x4D, 0x73, 0xBE, 0xDA, 0xD8, 0x96, 0x87);

class DragActor final : public ActorWith<IDragListener> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE DragStarted(IUnknown* handle, const MouseEvent* at) override;
  HRESULT STDMETHODCALLTYPE DragEnded(IUnknown*, const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragMoved(IUnknown* handle, const MouseEvent* at, const POINT* offset) override;

 private:
  enum class Role { None, Dragger, DragComponent };
  static Role RoleOf(IUnknown* control);

  // Makes the component the one resized; E_FAIL when one is bound already or
  // it can be neither sized as a window nor through its size limits.
  HRESULT Bind(IUnknown* target);
  void Unbind();
  // The point of the handle's event in the host window's coordinates.
  POINT HostPoint(IUnknown* handle, const MouseEvent* at) const;

  InterfacePtr<IUnknown> hostWindow_;
  InterfacePtr<IOstrelComponent> target_;
  InterfacePtr<IVYNUIVariableSizeConstraints> variableSize_;
  InterfacePtr<ILayout> parentLayout_;
  POINT startPoint_{};
  SIZE startSize_{};
  bool resizable_ = false;
  bool isWindow_ = false;
  bool autoTarget_ = true;
};
