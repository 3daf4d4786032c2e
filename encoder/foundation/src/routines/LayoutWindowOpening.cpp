/*
 * Creates a window component, loads a layout into it and then either runs it as a modal dialog or
 * shows it and returns. CreateLayoutWindowEx does the work; CreateLayoutWindowComponent is its
 * modal form for a provider source, and OpenLayoutWindowFor first finds the owner from a
 * component's host window. Two objects are in play: the created component, which loads and runs
 * the layout, and the built window, which is what gets shown.
 */
#include "kestrin/LayoutWindowOpening.h"

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/HostServices.h"
#include "interfaces/ModalDialog.h"
#include "interfaces/WindowFace.h"

namespace {

// The built window's own face: the window itself, or the window object of a
// host layout window.
HRESULT ShowWindowOf(IUnknown* built) {
  InterfacePtr<IWindow> window = FaceOf<IWindow>(built);
  if (!window.IsSet()) {
    // A layout window does not offer IWindow itself, so its window object is asked instead.
    const auto layoutWindow = FaceOf<ILayoutWindow>(built);
    InterfacePtr<IUnknown> object;
    if (!layoutWindow.IsSet() || FAILED(layoutWindow->GetWindowObject(object.Receive()))) return E_FAIL;
    window = FaceOf<IWindow>(object.Get());
  }
  return window.IsSet() ? window->Show(SW_SHOWNORMAL) : E_FAIL;
}

}  // namespace

HRESULT CreateLayoutWindowEx(IKSOObjectFactory* context, IUnknown* document, const char* source,
                             const char* layoutName, long* resultCode, LONG_PTR extra, bool modal,
                             IUnknown** window, WindowKind kind, IComponentContainer* owner) {
  if (!context) return E_FAIL;
  InterfacePtr<IComponentContainer> parent(owner);
  // Without an owner, the object the context supplies for IID_IHostServices becomes the parent.
  if (!parent.IsSet() && FAILED(CreateSiteObject(context, IID_IHostServices, parent.Receive()))) return E_FAIL;

  InterfacePtr<IUnknown> created;
  HRESULT hr = context->CreateInstance(
      kind == WindowKind::Popup ? CLSID_LayoutPopupWindowComponent : CLSID_LayoutWindowComponent,
      created.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IModalDialog> dialog;
  InterfacePtr<ILayoutDialogLoader> loader;
  // Both faces are demanded before loading, even for a window that will not run modally.
  if (FAILED(dialog.QueryFrom(created.Get())) || FAILED(loader.QueryFrom(created.Get()))) return E_FAIL;

  InterfacePtr<IUnknown> built;
  // A document, when given, takes precedence and `source` is ignored; otherwise the provider loads
  // the layout from `source`.
  hr = document ? loader->OpenFromDocument(document, layoutName, parent.Get(), built.Receive())
                : loader->OpenFromProvider(context, source, layoutName, parent.Get(), built.Receive());
  if (FAILED(hr)) return hr;

  if (modal) {
    // A modal call needs `resultCode`. It is preset to 2, which stands if Run does not write to
    // it, and `window` is left untouched.
    if (!resultCode) return E_FAIL;
    *resultCode = 2;
    return dialog->Run(resultCode);
  }
  // A modeless call needs `window`, and leaves `resultCode` untouched.
  if (!window || FAILED(ShowWindowOf(built.Get()))) return E_FAIL;
  // The caller gets the created component, not the built window that was just shown.
  return created.CopyTo(window);
}

HRESULT CreateLayoutWindowComponent(IKSOObjectFactory* context, const char* source, const char* layoutName,
                                    long* resultCode, LONG_PTR extra, IComponentContainer* owner) {
  return CreateLayoutWindowEx(context, nullptr, source, layoutName, resultCode, extra, true, nullptr,
                              WindowKind::Window, owner);
}

HRESULT OpenLayoutWindowFor(IKSOObjectFactory* context, const char* source, const char* layoutName,
                            long* resultCode, LONG_PTR extra, IUnknown* component) {
  InterfacePtr<IUnknown> hostWindow;
  // A component outside a host window cannot open one: there is no fallback to the context's
  // parent here.
  if (FAILED(FindHostWindow(component, hostWindow.Receive())) || !hostWindow.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> owner;
  if (FAILED(owner.QueryFrom(hostWindow.Get()))) return E_FAIL;
  return CreateLayoutWindowComponent(context, source, layoutName, resultCode, extra, owner.Get());
}
