#include "startup/PageControlManager.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeReader.h"
#include "core/text/TextFunctions.h"

HRESULT PageControlManager::ListenTo(IUnknown* listener, IKSOXmlElement*) {
  if (!listener) return E_INVALIDARG;
  InterfacePtr<IPageListener> face;
  if (FAILED(face.QueryFrom(listener))) return E_FAIL;
  listener_ = std::move(face);
  // A page made current before its page set was there shows now; a page
  // item naming no page of the set is the layout writer's to hear about.
  InterfacePtr<ITextObject> name;
  if (page_.IsSet() && SUCCEEDED(CreateTextFromString(name_.c_str(), name.Receive())) &&
      FAILED(listener_->ShowPage(name.Get()))) {
    InterfacePtr<IKSOXmlElement> item;
    if (SUCCEEDED(GetComponentElement(page_.Get(), item.Receive())) && item.IsSet()) {
      AttributeReader(item.Get(), Context()).ReportInvalidValue("PageItem");
    }
  }
  return S_OK;
}

// Only the listener held lets go: after a layout switch the old page set
// leaves when the new one has taken its place. When the held one leaves
// alone its window is gone, and so is the control that stands for the
// current page: the manager lives as long as the host, and holding that
// control would keep the closed window's whole layout.
HRESULT PageControlManager::StopListening(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  InterfacePtr<IPageListener> leaving;
  if (SUCCEEDED(leaving.QueryFrom(listener)) && leaving.Get() == listener_.Get()) {
    listener_.Release();
    page_.Release();
    name_.clear();
  }
  return S_OK;
}

HRESULT PageControlManager::GetPageListener(IPageListener** listener) {
  if (!listener) return E_INVALIDARG;
  *listener = nullptr;
  return listener_.IsSet() ? listener_.CopyTo(listener) : E_FAIL;
}

HRESULT PageControlManager::SetCurrentPage(IUnknown* page, const char* name) {
  if (!page || !name || !*name) return E_INVALIDARG;
  name_ = name;
  page_ = InterfacePtr<IUnknown>(page);
  return S_OK;
}

HRESULT PageControlManager::GetCurrentPage(IUnknown** page, char* buffer, long length) {
  if (!page) return E_INVALIDARG;
  *page = nullptr;
  if (!page_.IsSet()) return E_FAIL;
  // A buffer without room for the NUL gets nothing.
  if (buffer && length > 0) {
    const size_t count = std::min(name_.size(), static_cast<size_t>(length) - 1);
    std::memcpy(buffer, name_.data(), count);
    buffer[count] = '\0';
  }
  return page_.CopyTo(page);
}

void PageControlManager::Shutdown() {
  page_.Release();
  listener_.Release();
  ActorBase::Shutdown();
}
