#pragma once
// "nativehtmlwindow": a child window ("GENERIC_WND_CLASS") whose content is
// a page of the embedded browser, quillpane.dll. Each component loads the
// browser DLL itself and frees it when it goes, so closing one window leaves
// the others' browsers in place; without the DLL the window stays empty.
// IHtmlWindowListener listeners hear of each navigation before it starts
// (and may Stop it) and when it completes.
//
// Attributes: "border" ("yes", "no"; default "no"), "url" (opened once
// configured), the native controls' common attributes.
#include <string>

#include "controls/native/NativeControl.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/BrowserFaces.h"
#include "interfaces/ExtendedFaces.h"

class NativeHtmlWindow final : public AddFaces<NativeControl, IHtmlWindow> {
 public:
  static constexpr const char* kWindowClass = "GENERIC_WND_CLASS";

  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  void STDMETHODCALLTYPE OnSized() override;
  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override;

  // IHtmlWindow
  HRESULT STDMETHODCALLTYPE Navigate(const char* url) override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE Stop() override;

  bool HasBrowser() const { return browser_.IsSet(); }
  const std::string& LastUrl() const { return url_; }

 private:
  // What the browser reports, told to the listeners. An object of its own
  // that does not hold the window: the browser holds its sink.
  class EventSink final : public MultiInterfaceObject<IBrowserEventSink> {
   public:
    void Cut() { window_ = nullptr; }
    void Attach(NativeHtmlWindow* window) { window_ = window; }
    HRESULT STDMETHODCALLTYPE BeforeNavigate(const char* url) override {
      return window_ ? window_->BeforeNavigate(url) : S_OK;
    }
    HRESULT STDMETHODCALLTYPE NavigateComplete() override { return window_ ? window_->NavigateComplete() : S_OK; }
    HRESULT STDMETHODCALLTYPE TitleChanged(const char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StatusTextChanged(const char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ProgressChanged(long) override { return E_NOTIMPL; }

   private:
    NativeHtmlWindow* window_ = nullptr;
  };

  HRESULT RegisterWindowClass();
  HINSTANCE HostInstance();
  void CreateBrowser();
  void DropBrowser();
  HRESULT BeforeNavigate(const char* url);
  HRESULT NavigateComplete();

  InterfacePtr<EventSink> sink_;
  HMODULE browserModule_ = nullptr;
  InterfacePtr<IBrowserInstance> browser_;
  std::string url_;
  bool cancelled_ = false;
};
