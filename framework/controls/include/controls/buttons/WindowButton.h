#pragma once
// "windowbutton": an image button that opens the popup window declared
// inside it (its "popupwindow" child element) below itself, when a press is
// released over it or an activation key is used. The window is shown by the
// host's window-button service from a "context" component the button builds
// at Configure and adds to its element's children until it shuts down.
#include "controls/buttons/ButtonStateImages.h"
#include "controls/buttons/ImageButtonBase.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/WindowButtonServiceFace.h"

OSTREL_GUID(CLSID_WindowButton, 0xC2DEF91D, 0x68CE, 0x4319, 0xB6, 0x1D, 0xB4, 0x50, 0xC4, 0x4F, 0x65, 0xFB);

class WindowButton : public ImageButtonBase {
 public:
  WindowButton();

  void STDMETHODCALLTYPE Shutdown() override;

  // E_FAIL without a "popupwindow" child element, without the site's window
  // service, or when its context cannot be made.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return HitTestImage(point, CurrentImage()); }
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  // Enter when default or focused, Escape when cancel, Space when focused.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;

  // Asks the window service to show the popup; its failure changes nothing.
  HRESULT OpenPopup();
  IUnknown* Context() const { return context_.Get(); }

 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  bool HoldsImage(long imageId) const override;

 private:
  long* ImageField(const char* name) override;
  // A state without an image of its own shows the enabled image.
  long* CurrentImageField() override;
  HRESULT BuildContext(IKSOXmlElement* element);
  // Takes the context out of the element's children and lets it go.
  void DetachContext();

  ButtonStateImages states_;
  InterfacePtr<IWindowButtonService> windows_;
  InterfacePtr<IUnknown> context_;
  InterfacePtr<IComponentContainer> contextOwner_;
};
