/*
 * Keeps one list entry's text, element and index, and passes text changes on to the owning list.
 * SetText works only while the item has an owner and an index other than -1. Text is copied on the
 * way in and out.
 */
#include "core/components/ListItem.h"

#include "core/components/EventFunctors.h"
#include "core/text/TextFunctions.h"

HRESULT ListItem::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  InterfacePtr<ITextObject> text;
  // A missing text attribute becomes an empty text, not an error.
  if (FAILED(element->GetAttributeText("text", text.Receive())) || !text.IsSet()) {
    const HRESULT hr = CreateTextFromString("", text.Receive());
    if (FAILED(hr)) return hr;
  }
  // Stored only after the text exists, so a failure leaves the item as it was.
  element_ = InterfacePtr<IKSOXmlElement>(element);
  text_ = std::move(text);
  return S_OK;
}

HRESULT ListItem::GetElement(IKSOXmlElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  if (!element_.IsSet()) return E_FAIL;
  return element_.CopyTo(element);
}

HRESULT ListItem::SetText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  if (index_ == -1 || !owner_.IsSet()) return E_FAIL;
  if (text_.IsSet() && CompareText(text_.Get(), text) == 0) return S_OK;
  // The caller keeps its text object; the item holds a copy the caller
  // cannot change behind the list's back.
  InterfacePtr<ITextObject> kept;
  HRESULT hr = CloneText(text, kept.Receive());
  if (FAILED(hr)) return hr;
  // The list is changed first; if it refuses, the item keeps its old text and the two still agree.
  if (FAILED(hr = owner_->SetItemText(kept.Get(), index_))) return hr;
  text_ = std::move(kept);
  return S_OK;
}

HRESULT ListItem::GetText(ITextObject** text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (!text_.IsSet()) return E_FAIL;
  return CloneText(text_.Get(), text);
}

long ListItem::GetTextLength() {
  return text_.IsSet() ? text_->GetLength() : 0;
}

HRESULT ListItem::Activate() {
  ActivateFunctor activated(static_cast<IActivatable*>(this));
  listeners_.NotifyListeners(activated);
  return S_OK;
}

HRESULT ListItem::SetIndex(long index) {
  // -1 is allowed and marks an item without a place in a list.
  if (index < -1) return E_INVALIDARG;
  index_ = index;
  return S_OK;
}

void ListItem::Shutdown() {
  owner_.Release();
  text_.Release();
  element_.Release();
  MultiInterfaceObject::Shutdown();
}
