#pragma once
// "PageControlActor": activating the control shows the page its "PageItem"
// names (every "&" removed) through the page manager's listener and makes it
// the manager's current page; with "PageDefault" true the page becomes
// current and shows when the actor is attached while the manager has no
// current page yet. A control attached for the current page's name (the
// same page in a switched-to layout) becomes the current page object. The
// page object is the component built from the control's element. A
// "PageItem" that names no page of the set is reported with the control's
// element, and the page shown stays.
#include <string>

#include "interfaces/Events.h"
#include "interfaces/PageControl.h"
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_PageControlActor, 0x7D06C770, 0x2D71, 0x11D4, 0x82, 0xD2, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

class PageControlActor final : public ActorWith<IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown*) override { return ShowPage(); }
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT Manager(IPageChangeListener** manager);
  HRESULT ShowPage();

  InterfacePtr<IUnknown> page_;
  InterfacePtr<IKSOXmlElement> element_;  // the control's, for reports
  std::string name_;
};
