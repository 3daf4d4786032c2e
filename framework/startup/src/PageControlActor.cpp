/*
 * Ties a control to a named page. ListenTo reads the name and the default flag and settles with
 * the page manager which page is current. ShowPage has the manager's page listener show the page
 * and makes it current only if that worked. StopListening and Shutdown let go of the component and
 * element, after which ShowPage fails.
 */
#include "startup/PageControlActor.h"

#include "core/attributes/AttributeReader.h"
#include "core/text/ShortString.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/XmlConfigurable.h"

HRESULT PageControlActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  if (!control) return E_INVALIDARG;
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> own;
  if (SUCCEEDED(configurable.QueryFrom(control)) && SUCCEEDED(configurable->GetElement(own.Receive())) &&
      own.IsSet()) {
    page_.Release();
    own->GetComponent(page_.Receive());
    element_ = own;
  }
  std::string item;
  if (ReadComponentAttribute(control, "PageItem", &item)) {
    ShortString name(item.c_str());
    // The "&" characters are dropped, so "&Mail" stands for the page "Mail" both when it is shown
    // and when it is compared.
    name.Replace("&", "", true);
    name_ = name.c_str();
  }
  // Without a page name the item could never show a page.
  if (name_.empty() && own.IsSet()) AttributeReader(own.Get(), Context()).ReportMissing("PageItem");
  BOOL isDefault = FALSE;
  if (own.IsSet()) own->GetAttributeBool("PageDefault", &isDefault);
  InterfacePtr<IPageChangeListener> manager;
  if (!name_.empty() && SUCCEEDED(Manager(manager.Receive()))) {
    // After a layout switch the page the user chose stays current, now
    // standing for this layout's control; the default counts only at first.
    InterfacePtr<IUnknown> current;
    char currentName[256] = "";
    // The manager fails this call while it has no current page, which is the only case where the
    // default flag counts.
    if (FAILED(manager->GetCurrentPage(current.Receive(), currentName, sizeof(currentName)))) {
      // Made current before it is shown: if no page set is attached yet, ShowPage fails, and the
      // manager shows the current page when the set arrives.
      if (isDefault && SUCCEEDED(manager->SetCurrentPage(page_.Get(), name_.c_str()))) ShowPage();
    } else if (name_ == currentName) {
      // Only the control behind the current page is replaced; the page itself is not shown again.
      manager->SetCurrentPage(page_.Get(), name_.c_str());
    }
  }
  return ActorBase::ListenTo(control, element);
}

HRESULT PageControlActor::StopListening(IUnknown* control) {
  page_.Release();
  element_.Release();
  return ActorBase::StopListening(control);
}

HRESULT PageControlActor::Manager(IPageChangeListener** manager) {
  return CreateSiteObject(Context(), CLSID_PageControlManager, manager);
}

HRESULT PageControlActor::ShowPage() {
  if (!Context() || name_.empty() || !page_.IsSet()) return E_FAIL;
  InterfacePtr<IPageChangeListener> manager;
  InterfacePtr<IPageListener> listener;
  HRESULT hr = Manager(manager.Receive());
  if (FAILED(hr) || FAILED(hr = manager->GetPageListener(listener.Receive()))) return hr;
  InterfacePtr<ITextObject> text;
  if (FAILED(hr = CreateTextFromString(name_.c_str(), text.Receive()))) return hr;
  hr = listener->ShowPage(text.Get());
  if (FAILED(hr)) {
    if (element_.IsSet()) AttributeReader(element_.Get(), Context()).ReportInvalidValue("PageItem");
    // The manager is not told of a page the listener refused, so its current page stays as it was.
    return hr;
  }
  return manager->SetCurrentPage(page_.Get(), name_.c_str());
}

void PageControlActor::Shutdown() {
  page_.Release();
  element_.Release();
  ActorBase::Shutdown();
}
