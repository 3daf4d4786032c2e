/*
 * Manages the items of a native list box or combo box by sending window messages. The message
 * numbers come from a table, so the same methods serve both kinds of window. No copy of the items
 * is kept: counts and texts are asked from the window on each call, and changes take effect there
 * at once.
 */
#include "controls/lists/ListWindowItems.h"

#include <vector>

#include "controls/native/NativeControl.h"
#include "core/attributes/AttributeValues.h"
#include "core/com/InterfacePtr.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ComponentContainer.h"

// The values fill the structure by position, so both tables must keep the same order; otherwise a
// method would send the wrong message to one kind of window.
const ListMessages kListBoxMessages = {LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
                                       LB_GETTEXTLEN,   LB_GETTEXT,      LB_GETTOPINDEX,  LB_SETTOPINDEX,
                                       LB_ERR};
const ListMessages kComboBoxMessages = {CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
                                        CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_GETTOPINDEX,  CB_SETTOPINDEX,
                                        CB_ERR};

bool IsListItemElement(IKSOXmlElement* element) {
  InterfacePtr<IKSOBuffer> type;
  // A missing element, or one whose tag name can't be read, does not count as a list item.
  if (!element || FAILED(element->GetTagName(type.Receive())) || !type.IsSet() || !type->GetBuffer()) return false;
  return ElementLocalName(reinterpret_cast<const char*>(type->GetBuffer())) == "listitem";
}

HRESULT ListWindowItems::InsertString(HWND window, const char* text, long index) const {
  if (!window || !text) return E_FAIL;
  // For the insert messages -1 means the end of the list. An index equal to the count is also a
  // valid place, just after the last item.
  if (index < 0 || index > Count(window)) index = -1;
  const LRESULT at = SendMessageA(window, messages_.insertString, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text));
  // Windows reports a general error as -1 and lack of space as -2, so any negative result is a
  // failure.
  return at < 0 ? E_FAIL : S_OK;
}

HRESULT ListWindowItems::Insert(HWND window, IKSOXmlElement* item, long index) const {
  if (!item) return E_FAIL;
  ShortString text;
  GetAttributeString(item, "text", text);
  return InsertString(window, text.c_str(), index);
}

HRESULT ListWindowItems::Remove(HWND window, long index) const {
  if (!window || index < 0 || index >= Count(window)) return E_FAIL;
  return SendMessageA(window, messages_.deleteString, static_cast<WPARAM>(index), 0) < 0 ? E_FAIL : S_OK;
}

HRESULT ListWindowItems::RemoveAll(HWND window) const {
  if (!window) return E_FAIL;
  SendMessageA(window, messages_.resetContent, 0, 0);
  return S_OK;
}

long ListWindowItems::Count(HWND window) const {
  return window ? static_cast<long>(SendMessageA(window, messages_.getCount, 0, 0)) : 0;
}

long ListWindowItems::TopIndex(HWND window) const {
  return window ? static_cast<long>(SendMessageA(window, messages_.getTopIndex, 0, 0)) : -1;
}

HRESULT ListWindowItems::SetTopIndex(HWND window, long index) const {
  if (!window) return E_FAIL;
  return SendMessageA(window, messages_.setTopIndex, static_cast<WPARAM>(index), 0) == messages_.error ? E_FAIL
                                                                                                        : S_OK;
}

long ListWindowItems::TextLength(HWND window, long index) const {
  if (!window || index < 0 || index >= Count(window)) return -1;
  return static_cast<long>(SendMessageA(window, messages_.getTextLength, static_cast<WPARAM>(index), 0));
}

HRESULT ListWindowItems::Text(HWND window, long index, ITextObject** text) const {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  const long length = TextLength(window, index);
  // Covers a null window, a bad index and an error from the window, all of which give a negative
  // length.
  if (length < 0) return E_FAIL;
  // The extra character is for the terminating null, which the window writes but does not count in
  // the length.
  std::vector<char> chars(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(window, messages_.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(chars.data()));
  return CreateTextFromString(chars.data(), text);
}

HRESULT ListWindowItems::SetText(HWND window, ITextObject* text, long index) const {
  if (!text) return E_INVALIDARG;
  // There is no message to change an item's text, so the item is removed and a new one inserted at
  // its place. This works for the last item too: of 3 items, removing index 2 leaves a count of 2,
  // and 2 is still a valid insert position.
  if (FAILED(Remove(window, index))) return E_FAIL;
  const std::wstring chars = TextChars(text);
  return InsertString(window, NarrowFromWide(chars.c_str(), static_cast<long>(chars.size())).c_str(), index);
}

long ListWindowItems::Find(HWND window, ITextObject* text, long start, BOOL exact, BOOL backward) const {
  const long count = Count(window);
  if (!text || count == 0) return -1;
  const bool outside = start < 0 || start >= count;
  // A start out of range becomes the last item going backward or the first going forward. The
  // search ends at the edge of the list without wrapping.
  const long first = outside ? (backward ? count - 1 : 0) : start;
  const long step = backward ? -1 : 1;
  for (long index = first; index >= 0 && index < count; index += step) {
    InterfacePtr<ITextObject> item;
    if (FAILED(Text(window, index, item.Receive()))) continue;
    const int order = exact ? CompareText(item.Get(), text) : CompareTextNoCase(item.Get(), text);
    if (order == 0) return index;
  }
  return -1;
}

void ListWindowItems::Load(HWND window, IKSOXmlElement* element, const std::function<void(long)>& selected) const {
  InterfacePtr<IComponentContainer> children;
  if (!element || FAILED(children.QueryFrom(element))) return;
  const long count = children->GetCount();
  for (long index = 0; index < count; ++index) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> item;
    if (FAILED(children->GetAt(index, child.Receive())) || FAILED(item.QueryFrom(child.Get())) ||
        !IsListItemElement(item.Get()) || FAILED(Insert(window, item.Get(), -1))) {
      // A child that is no list item or can't be inserted is passed over, and loading goes on.
      continue;
    }
    BOOL initiallySelected = FALSE;
    if (SUCCEEDED(item->GetAttributeBool("initialselectedstate", &initiallySelected)) && initiallySelected) {
      // The item was appended, so its index is the count less one. The callback runs while later
      // items are still to come.
      selected(Count(window) - 1);
    }
  }
}
