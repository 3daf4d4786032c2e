/*
 * Takes a UI product through its start, run and stop inside a host. Start checks the options,
 * declares the services, registers the product with the host's message dispatcher and asks for the
 * layout the options name. That request goes through HandleMessage, which Deliver also feeds, and
 * the outcome arrives in OnLayoutFileLoaded, which opens the window or ends the product. SetSite
 * must come first, because the later steps work through context_. Whatever Start took is given
 * back in the opposite order, by Stop or by Start itself when it fails.
 */
#include "startup/UIProduct.h"

#include <iterator>

#include "core/com/Result.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentList.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/HostServices.h"
#include "interfaces/ProductServices.h"
#include "interfaces/ServiceRegistry.h"
#include "startup/FactoryObjects.h"
#include "startup/LayoutWindowCreation.h"
#include "startup/TranslationFileName.h"

namespace {

// The services a UI needs, declared in this order when the product starts
// and withdrawn in the reverse order when it stops.
const GUID* const kUIServices[] = {
    &CLSID_ComponentDirectory, &IID_IHostServices,         &CLSID_ProductServiceDA5E,
    &CLSID_DrawingService,     &CLSID_LayoutFactory,       &CLSID_ProductService2B62,
    &CLSID_ProductService9F5E, &CLSID_XmlFileLoader,
};

constexpr char kOptionLayoutFile[] = "x";
constexpr char kOptionLayoutName[] = "layout";
constexpr char kOptionNoLayoutFile[] = "nocmdlinexml";
constexpr char kDefaultLayoutName[] = "primarylayout";

// The text of an option; the options' failure when it is absent.
HRESULT ReadOption(IKSOPropertyList* options, const char* name, ShortString& value) {
  InterfacePtr<IKSOBuffer> text;
  const HRESULT hr = options->GetPropertyCString(name, text.Receive());
  if (FAILED(hr)) return hr;
  value = BufferText(text.Get());
  return S_OK;
}

// A failure of any kind to read the option counts as absent.
bool HasOption(IKSOPropertyList* options, const char* name) {
  ShortString ignored;
  return SUCCEEDED(ReadOption(options, name, ignored));
}

}  // namespace

HRESULT UIProduct::SetSite(IUnknown* site) {
  if (!site) return E_INVALIDARG;
  return context_.QueryFrom(site);
}

HRESULT UIProduct::Start(IKSOPropertyList* options) {
  // Without a site there is nothing to declare services on or to report errors to.
  if (!context_.IsSet()) return E_FAIL;
  if (FAILED(ValidateOptions(options))) {
    ReportComponentError(context_.Get(), "Invalid command line parameters", "");
    return E_FAIL;
  }
  HRESULT hr = RegisterServices();
  if (FAILED(hr)) return hr;
  hr = ConnectToHost();
  if (SUCCEEDED(hr)) {
    hr = PostLoadLayout(options);
    // The host runs no Stop after a failed start: what the start took
    // (a layout's windows and services handed the product) goes now.
    if (FAILED(hr)) {
      OnStop();
      LetGoOfHost();
    }
  }
  // Reached when either the connection or the layout failed, and only after the host has been let
  // go.
  if (FAILED(hr)) WithdrawServices();
  return hr;
}

// No list at all is valid, but a list must hold x or nocmdlinexml. One that holds only layout
// fails, since it names no file to find that layout in.
HRESULT UIProduct::ValidateOptions(IKSOPropertyList* options) {
  if (!options) return S_OK;
  return HasOption(options, kOptionLayoutFile) || HasOption(options, kOptionNoLayoutFile) ? S_OK : E_FAIL;
}

// nocmdlinexml wins over x: with both present, no layout is loaded.
HRESULT UIProduct::PostLoadLayout(IKSOPropertyList* options) {
  if (!options || HasOption(options, kOptionNoLayoutFile)) return S_OK;
  // The message is handled within this call, not queued, so a failure becomes the result of Start.
  return HandleMessage(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(options));
}

HRESULT UIProduct::RegisterServices() {
  InterfacePtr<IServiceRegistry> registry;
  if (FAILED(registry.QueryFrom(context_.Get()))) return E_FAIL;
  for (const GUID* service : kUIServices) registry->Declare(*service);
  return S_OK;
}

void UIProduct::WithdrawServices() {
  InterfacePtr<IServiceRegistry> registry;
  if (FAILED(registry.QueryFrom(context_.Get()))) return;
  for (auto service = std::rbegin(kUIServices); service != std::rend(kUIServices); ++service) {
    registry->Withdraw(**service);
  }
}

HRESULT UIProduct::ConnectToHost() {
  InterfacePtr<IApplicationControl> application;
  HRESULT hr = CreateSiteObject(context_.Get(), IID_IHostServices, application.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IMessageDispatcher> dispatcher;
  hr = dispatcher.QueryFrom(application.Get());
  if (FAILED(hr)) return hr;
  hr = dispatcher->Register(this);
  if (FAILED(hr)) return hr;
  // Stored last, so a set applicationControl_ means the product was registered and has a
  // registration to undo.
  applicationControl_ = application;
  return S_OK;
}

void UIProduct::DisconnectFromHost() {
  InterfacePtr<IMessageDispatcher> dispatcher;
  if (SUCCEEDED(dispatcher.QueryFrom(applicationControl_.Get()))) dispatcher->Unregister(this);
}

void UIProduct::LetGoOfHost() {
  // Must precede the release, because the dispatcher is found through applicationControl_.
  DisconnectFromHost();
  applicationControl_.Release();
}

HRESULT UIProduct::HandleMessage(ULONG messageId, ULONG_PTR parameter) {
  if (messageId != kMessageLoadLayout) return E_FAIL;
  if (!parameter) return E_INVALIDARG;
  InterfacePtr<IKSOPropertyList> options;
  if (FAILED(options.QueryFrom(reinterpret_cast<IUnknown*>(parameter)))) return E_INVALIDARG;
  ShortString file;
  HRESULT hr = ReadOption(options.Get(), kOptionLayoutFile, file);
  // The file is required, while a missing layout name falls back to primarylayout.
  if (FAILED(hr)) return hr;
  ShortString layoutName;
  if (FAILED(ReadOption(options.Get(), kOptionLayoutName, layoutName))) layoutName = kDefaultLayoutName;
  return LoadLayoutFile(file.c_str(), layoutName.c_str());
}

HRESULT UIProduct::LoadLayoutFile(const char* file, const char* layoutName) {
  // Kept for OnLayoutFileLoaded, which receives the document but not the name of the layout to
  // open from it.
  layoutName_ = layoutName;
  return ::LoadLayoutFile(context_.Get(), file, this);
}

HRESULT UIProduct::OnLayoutFileLoaded(HRESULT status, IUnknown* document) {
  HRESULT hr = status;
  if (FAILED(hr)) {
    ReportComponentError(context_.Get(), "Failed to load XML file", "");
  } else {
    InterfacePtr<IUnknown> window;
    hr = OpenLayout(document, layoutName_.c_str(), window.Receive());
    if (FAILED(hr)) ReportComponentError(context_.Get(), "Failed to initialize UI layout ", layoutName_.c_str());
  }
  layoutName_.Clear();
  if (FAILED(hr)) EndAfterFailedLoad();
  return hr;
}

// A running application is told to quit. Before that, as during Start, clearing running_ makes a
// later Run return E_FAIL instead of entering the application's loop.
void UIProduct::EndAfterFailedLoad() {
  if (applicationControl_.IsSet() && applicationControl_->IsRunning()) {
    applicationControl_->Quit();
  } else {
    running_ = false;
  }
}

HRESULT UIProduct::OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) {
  if (!context_.IsSet()) return KSO_E_WRONGSTATE;
  if (!window) return E_INVALIDARG;
  return OpenLayoutWindow(context_.Get(), document, layoutName, window);
}

HRESULT UIProduct::Run() {
  if (!applicationControl_.IsSet() || !running_) return E_FAIL;
  return applicationControl_->Run();
}

HRESULT UIProduct::Stop() {
  OnStop();
  if (applicationControl_.IsSet()) LetGoOfHost();
  WithdrawServices();
  return S_OK;
}

// Called while the host is still connected, both by Stop and by a Start whose layout failed.
void UIProduct::OnStop() {}

HRESULT UIProduct::Lock() {
  ++locks_;
  return S_OK;
}

HRESULT UIProduct::Unlock() {
  // The count never drops below 0, so an unlock without a lock cannot swallow
  // the quit of a later last unlock.
  LONG locks = locks_.load();
  // A failed exchange puts the current count into locks, so the test for 0 is made again on the
  // fresh value.
  do {
    if (locks == 0) return S_OK;
  } while (!locks_.compare_exchange_weak(locks, locks - 1));
  // locks still holds the count from before the decrement: going from 2 to 1 does nothing, going
  // from 1 to 0 quits.
  if (locks == 1 && applicationControl_.IsSet()) applicationControl_->Quit();
  return S_OK;
}

HRESULT UIProduct::Deliver(ULONG messageId, ULONG_PTR parameter) {
  return HandleMessage(messageId, parameter);
}
