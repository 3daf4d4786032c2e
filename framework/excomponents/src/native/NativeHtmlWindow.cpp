/*
 * Hosts a browser object made by quillpane.dll inside a child window with its own window class.
 * Configure creates the window, then the browser, and starts the first navigation last; Navigate,
 * Refresh and Stop pass on to the browser and return E_FAIL while there is none. A sink tied to
 * this object is handed to the browser, and BeforeNavigate and NavigateComplete tell the
 * listeners. Shutdown drops the browser and its DLL before the base class shuts down.
 */
#include "excomponents/native/NativeHtmlWindow.h"

#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/com/Result.h"
#include "core/components/EventFunctor.h"
#include "core/components/SiteLookups.h"
#include "core/dll/ModuleFunction.h"
#include "core/dll/OwnModule.h"
#include "interfaces/ProductServices.h"
#include "interfaces/PropertyList.h"

namespace {

// The address is a text: the stored-argument functors copy a `const T*`
// argument as one T.
class BeforeNavigateFunctor final : public EventFunctor {
 public:
  // Keeps both pointers without a reference or a copy, so the sender and the text must outlive the
  // notification.
  BeforeNavigateFunctor(IUnknown* sender, const char* url) : sender_(sender), url_(url) {}
  void Apply(IUnknown* listener) override {
    InterfacePtr<IHtmlWindowListener> face;
    // A listener that lacks the interface is skipped.
    if (listener && SUCCEEDED(face.QueryFrom(listener))) face->BeforeNavigate(sender_, url_);
  }

 private:
  IUnknown* sender_;
  const char* url_;
};
using NavigateCompleteFunctor = EventCall<&IHtmlWindowListener::NavigateComplete, SenderHold::Identity>;

}  // namespace

// Asks the host's property list for its instance handle. A missing list, a missing property or a
// buffer of the wrong size all end at this module's own handle.
HINSTANCE NativeHtmlWindow::HostInstance() {
  InterfacePtr<IKSOPropertyList> properties;
  if (SUCCEEDED(CreateSiteObject(site(), CLSID_HostPropertyList, properties.Receive())) && properties.IsSet()) {
    // A 64-bit handle is whole only in the host's 8-byte buffer.
    if constexpr (sizeof(HINSTANCE) > sizeof(ULONG32)) {
      InterfacePtr<IKSOBuffer> whole;
      ULONG64 handle = 0;
      if (SUCCEEDED(properties->GetPropertyBuffer("WIN_hInstance", whole.Receive())) && whole.IsSet() &&
          whole->GetSize() == sizeof(handle)) {
        std::memcpy(&handle, whole->GetBuffer(), sizeof(handle));
        return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(handle));
      }
    } else {
      ULONG32 handle = 0;
      if (SUCCEEDED(properties->GetPropertyULONG32("WIN_hInstance", &handle))) {
        return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(handle));
      }
    }
  }
  return OwnModule();
}

// Succeeds when the class exists afterwards, whoever registered it. The zeroed structure leaves
// the background brush null, so DefWindowProc does not erase the window's background.
HRESULT NativeHtmlWindow::RegisterWindowClass() {
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &DefWindowProcA;
  windowClass.hInstance = HostInstance();
  windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<const char*>(IDI_APPLICATION));
  windowClass.lpszClassName = kWindowClass;
  // Another HTML window may have registered it already.
  if (RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return S_OK;
  return LastErrorResult();
}

// A missing "border" means no edge. The comparison is case-sensitive: "YES" is reported as
// unknown, and the window is still created, without an edge.
HRESULT NativeHtmlWindow::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  DWORD exStyle = 0;
  ShortString border;
  if (SUCCEEDED(GetAttributeString(element, "border", border))) {
    if (std::strcmp(border.c_str(), "yes") == 0) {
      exStyle = WS_EX_CLIENTEDGE;
    } else if (std::strcmp(border.c_str(), "no") != 0) {
      ReportError("Border option not recognized ", border.c_str());
    }
  }
  HRESULT hr = RegisterWindowClass();
  if (SUCCEEDED(hr)) hr = CreateNativeWindow(exStyle, kWindowClass, WS_CHILD | WS_TABSTOP);
  if (FAILED(hr)) return hr;
  // The browser needs the window as its parent, so it comes after it. Failure here is not an
  // error: the window stays empty and Configure can still return S_OK.
  CreateBrowser();
  ShortString url;
  const bool hasUrl = SUCCEEDED(GetAttributeString(element, "url", url));
  if (FAILED(hr = NativeControl::Configure(element))) return hr;
  // Navigation waits until the base class has been configured. Its result is dropped, so an
  // address that cannot be opened does not fail the control.
  if (browser_.IsSet() && hasUrl && url.c_str()[0] != '\0') Navigate(url.c_str());
  return S_OK;
}

// Does nothing when a browser exists. If creation fails after the DLL was loaded, the module
// handle is kept, so another call tries again without loading twice; DropBrowser frees it.
void NativeHtmlWindow::CreateBrowser() {
  if (browser_.IsSet()) return;
  // Each window holds the DLL for itself.
  if (!browserModule_) browserModule_ = LoadLibraryA("quillpane.dll");
  if (!browserModule_) return;
  const auto create = ModuleFunction<CreateBrowserInstanceFunction>(browserModule_, "CreateBrowserInstance");
  InterfacePtr<IUnknown> made;
  if (!create || FAILED(create(made.Receive())) || FAILED(browser_.QueryFrom(made.Get()))) {
    browser_.Release();
    return;
  }
  made.Release();
  IUnknown* sink = nullptr;
  if (SUCCEEDED(CreateAggregatable<EventSink>(nullptr, &sink))) {
    // Adopt takes over the reference that creation returned. The cast goes through
    // AggregatableObject because that is the base whose IUnknown was handed out.
    sink_ = InterfacePtr<EventSink>::Adopt(static_cast<EventSink*>(static_cast<AggregatableObject*>(sink)));
    sink_->Attach(this);
  }
  browser_->SetParentWindow(GetWindow());
  // If the sink could not be created this passes null, and the browser runs without one.
  browser_->SetEventSink(sink_.Get());
}

// The sink is cut first, so that hiding the browser does not report back to an object being taken
// down. A second call is harmless, since the pointers and the module handle are tested and then
// cleared.
void NativeHtmlWindow::DropBrowser() {
  if (sink_.IsSet()) sink_->Cut();
  if (browser_.IsSet()) {
    browser_->Hide();
    browser_->SetEventSink(nullptr);
  }
  // The instance's code is the DLL's: it goes before the DLL.
  browser_.Release();
  sink_.Release();
  if (browserModule_) FreeLibrary(browserModule_);
  browserModule_ = nullptr;
}

void NativeHtmlWindow::Shutdown() {
  DropBrowser();
  NativeControl::Shutdown();
}

void NativeHtmlWindow::OnSized() {
  SIZE size{};
  GetSize(&size);
  if (browser_.IsSet()) browser_->Resize(size.cx, size.cy);
}

// The current size goes along with showing the browser, so it fills the window as it appears.
void NativeHtmlWindow::OnShownChanged(BOOL shown) {
  NativeControl::OnShownChanged(shown);
  if (!browser_.IsSet()) return;
  if (shown) {
    SIZE size{};
    GetSize(&size);
    browser_->ShowWithSize(size.cx, size.cy);
  } else {
    browser_->Hide();
  }
}

HRESULT NativeHtmlWindow::Navigate(const char* url) {
  if (!url || !*url) return E_FAIL;
  return browser_.IsSet() ? browser_->Navigate(url) : E_FAIL;
}

HRESULT NativeHtmlWindow::Refresh() { return browser_.IsSet() ? browser_->Refresh(1) : E_FAIL; }

// The flag is set even without a browser. A listener that calls Stop while BeforeNavigate is
// notifying thereby makes that method return E_ABORT.
HRESULT NativeHtmlWindow::Stop() {
  cancelled_ = true;
  return browser_.IsSet() ? browser_->Stop() : E_FAIL;
}

HRESULT NativeHtmlWindow::BeforeNavigate(const char* url) {
  // Cleared before the listeners run, so that a Stop from an earlier navigation does not abort
  // this one.
  cancelled_ = false;
  url_ = url ? url : "";
  BeforeNavigateFunctor before(Identity(), url_.c_str());
  NotifyListeners(before);
  return cancelled_ ? E_ABORT : S_OK;
}

HRESULT NativeHtmlWindow::NavigateComplete() {
  NavigateCompleteFunctor complete(Identity());
  NotifyListeners(complete);
  return S_OK;
}
