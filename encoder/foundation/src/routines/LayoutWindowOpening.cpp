#include "kestrin/LayoutWindowOpening.h"

#include "core/windows/HostWindow.h"
#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"
#include "interfaces/ModalDialog.h"

HRESULT CreateLayoutWindowEx(IKSOObjectFactory* context, IUnknown* document, const char* source,
                             const char* layoutName, long* resultCode, LONG_PTR extra, bool modal,
                             IUnknown** window, WindowKind kind, IComponentContainer* owner) {
  if (!context) return E_FAIL;
  InterfacePtr<IComponentContainer> parent(owner);
  if (!parent.IsSet() && FAILED(CreateSiteObject(context, IID_IHostServices, parent.Receive()))) return E_FAIL;

  InterfacePtr<IUnknown> created;
  HRESULT hr = context->CreateInstance(
      kind == WindowKind::Popup ? CLSID_LayoutPopupWindowComponent : CLSID_LayoutWindowComponent,
      created.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IModalDialog> dialog;
  InterfacePtr<ILayoutWindowBuilder> builder;
  if (FAILED(dialog.QueryFrom(created.Get())) || FAILED(builder.QueryFrom(created.Get()))) return E_FAIL;

  hr = document ? builder->BuildFromDocument(document, source, layoutName, parent.Get(), extra)
                : builder->Build(source, layoutName, parent.Get(), extra);
  if (FAILED(hr)) return hr;

  if (modal) {
    if (!resultCode) return E_FAIL;
    *resultCode = 2;
    return dialog->Run(resultCode);
  }
  InterfacePtr<IWindowShow> shown;
  if (FAILED(shown.QueryFrom(created.Get())) || FAILED(shown->Show())) return E_FAIL;
  if (!window) return E_FAIL;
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
  if (FAILED(FindHostWindow(component, hostWindow.Receive())) || !hostWindow.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> owner;
  if (FAILED(owner.QueryFrom(hostWindow.Get()))) return E_FAIL;
  return CreateLayoutWindowComponent(context, source, layoutName, resultCode, extra, owner.Get());
}
