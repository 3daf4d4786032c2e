#pragma once
// The part the layout-defined frames share: they are sited and configured
// from their element, and attaching one makes the window frameless, since
// the frame's region is the window's whole outline.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/WindowFrame.h"
#include "interfaces/XmlConfigurable.h"

class ShapedFrame : public MultiInterfaceObject<IWindowFrame, IXmlConfigurable, ISiteInit> {
 public:
  void STDMETHODCALLTYPE Shutdown() override;

  // IWindowFrame: E_FAIL for a window without a handle.
  HRESULT STDMETHODCALLTYPE Attach(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE Detach() override;

  // IXmlConfigurable: the element is not handed back.
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override { return E_FAIL; }

  // ISiteInit: keeps the site's object factory.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

 protected:
  HWND window() const { return window_; }
  IKSOObjectFactory* site() const { return site_.Get(); }
  void KeepElement(IKSOXmlElement* element) { element_ = InterfacePtr<IKSOXmlElement>(element); }
  // Applies the region to the window (which then owns it) and repaints.
  HRESULT ApplyRegion(HRGN region);

 private:
  InterfacePtr<IKSOObjectFactory> site_;
  InterfacePtr<IKSOXmlElement> element_;
  HWND window_ = nullptr;
};
