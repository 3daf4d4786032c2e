#pragma once
// The browser stand-in's instance: one white page window, made in the parent
// it is given, that shows the address of the last completed navigation.
// Navigation asks the event sink first and completes at once.
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/BrowserFaces.h"

class BrowserPage final : public MultiInterfaceObject<IBrowserInstance> {
 public:
  static constexpr const char* kWindowClass = "QuillPanePage";

  HRESULT STDMETHODCALLTYPE SetParentWindow(HWND parent) override;
  HRESULT STDMETHODCALLTYPE SetEventSink(IBrowserEventSink* sink) override;
  HRESULT STDMETHODCALLTYPE ShowWithSize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE Resize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE Hide() override;
  HRESULT STDMETHODCALLTYPE Navigate(const char* url) override;
  HRESULT STDMETHODCALLTYPE Refresh(long level) override;
  HRESULT STDMETHODCALLTYPE Stop() override { return S_OK; }

  const std::string& Address() const { return address_; }

 protected:
  // The page window goes with the instance: its procedure is this DLL's.
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT MakeWindow();
  static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND window);

  HWND parent_ = nullptr;
  HWND page_ = nullptr;
  InterfacePtr<IBrowserEventSink> sink_;
  std::string address_;
};
