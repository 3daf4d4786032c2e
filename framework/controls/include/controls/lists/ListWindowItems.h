#pragma once
// The items of a list window (LISTBOX, or the list of a COMBOBOX), reached
// through the window's messages: what IListItems does on either kind.
#include <windows.h>

#include <functional>

#include "interfaces/ListItems.h"
#include "interfaces/XmlElement.h"

// The messages of one kind of list window.
struct ListMessages {
  UINT insertString;
  UINT deleteString;
  UINT resetContent;
  UINT getCount;
  UINT getTextLength;
  UINT getText;
  UINT getTopIndex;
  UINT setTopIndex;
  LRESULT error;  // what the window answers for an invalid index
};
extern const ListMessages kListBoxMessages;
extern const ListMessages kComboBoxMessages;

// Whether the element is a "listitem" (in any namespace); false for null.
bool IsListItemElement(IKSOXmlElement* element);

class ListWindowItems {
 public:
  explicit ListWindowItems(const ListMessages& messages) : messages_(messages) {}

  // Inserts the "text" of a "listitem" element; -1 or an index past the last
  // item appends. E_FAIL for a null element or window.
  HRESULT Insert(HWND window, IKSOXmlElement* item, long index) const;
  HRESULT Remove(HWND window, long index) const;  // E_FAIL for an invalid index
  HRESULT RemoveAll(HWND window) const;
  long Count(HWND window) const;
  long TopIndex(HWND window) const;
  HRESULT SetTopIndex(HWND window, long index) const;
  HRESULT Text(HWND window, long index, ITextObject** text) const;
  long TextLength(HWND window, long index) const;  // -1 for an invalid index
  // Replaces the item's text (removed and inserted again at its index).
  HRESULT SetText(HWND window, ITextObject* text, long index) const;
  // The first item whose whole text equals `text` (case-insensitive unless
  // `exact`), searching forward from `start` to the last item, or backward
  // to the first; a start of -1 or past the last item starts at the first
  // (backward: the last) item. -1 when none matches.
  long Find(HWND window, ITextObject* text, long start, BOOL exact, BOOL backward) const;

  // Inserts every "listitem" child of the element, in order; calls
  // `selected` with the index of each whose "initialselectedstate" is true.
  void Load(HWND window, IKSOXmlElement* element, const std::function<void(long)>& selected) const;

 private:
  HRESULT InsertString(HWND window, const char* text, long index) const;

  const ListMessages& messages_;
};
