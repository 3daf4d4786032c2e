#pragma once
// "PageControlManager": the host's one page manager. Attaching it to a
// component makes that component the page listener (the one that shows
// pages); the manager also keeps the current page and its name.
#include <string>

#include "interfaces/PageControl.h"
#include "startup/ActorBase.h"

class PageControlManager final : public ActorWith<IPageChangeListener> {
 public:
  // The listener replaces the one held and shows the current page, when
  // there is one; E_FAIL when it is no page listener.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* listener, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* listener) override;

  HRESULT STDMETHODCALLTYPE GetPageListener(IPageListener** listener) override;
  HRESULT STDMETHODCALLTYPE SetCurrentPage(IUnknown* page, const char* name) override;
  HRESULT STDMETHODCALLTYPE GetCurrentPage(IUnknown** page, char* buffer, long length) override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  InterfacePtr<IUnknown> page_;
  std::string name_;
  InterfacePtr<IPageListener> listener_;
};
