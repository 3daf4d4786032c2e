#pragma once
// Faces of list controls (self-drawn or native alike): the items, the
// selection of a list, and the one selection of a drop-down list. Indices
// count from 0; -1 means none.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IListItems, 0x3058D440, 0x6C92, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IListControl, 0x8BB32AB0, 0x6F48, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IDropDownList, 0x9018B2F0, 0x6C92, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

struct IListItems : IUnknown {
  // 3: the item a "listitem" element describes; -1 or an index past the
  // last item appends.
  virtual HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(long index) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE RemoveAllItems() = 0;        // 5
  // 6: the index of the first item whose whole text equals `text`, searching
  // from `start` forward (or backward); -1 when none does.
  virtual long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) = 0;
  virtual long STDMETHODCALLTYPE GetTopIndex() = 0;                                  // 7
  virtual HRESULT STDMETHODCALLTYPE SetTopIndex(long index) = 0;                     // 8
  virtual long STDMETHODCALLTYPE GetItemCount() = 0;                                 // 9
  virtual HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) = 0;  // 10
  virtual long STDMETHODCALLTYPE GetItemTextLength(long index) = 0;                  // 11
  virtual HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) = 0;   // 12
};

struct IListControl : IUnknown {
  virtual BOOL STDMETHODCALLTYPE IsSelectable() = 0;                            // 3
  virtual BOOL STDMETHODCALLTYPE IsMultiSelect() = 0;                           // 4
  // 5: selects or deselects without telling the listeners.
  virtual HRESULT STDMETHODCALLTYPE SetItemSelected(long index, BOOL selected) = 0;
  // 6: the same, then the selection event.
  virtual HRESULT STDMETHODCALLTYPE SelectItem(long index, BOOL selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearSelection() = 0;                       // 7: with the event
  virtual HRESULT STDMETHODCALLTYPE ClearAllSelected() = 0;                     // 8: without it
  virtual BOOL STDMETHODCALLTYPE IsItemSelected(long index) = 0;                // 9
  virtual long STDMETHODCALLTYPE GetSelectedCount() = 0;                        // 10
  // 11: at most *count indices of selected items, in item order; *count
  // becomes the number written.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) = 0;
};

struct IDropDownList : IUnknown {
  virtual BOOL STDMETHODCALLTYPE IsDropDownList() = 0;                    // 3: always non-zero
  virtual HRESULT STDMETHODCALLTYPE SetSelection(long index) = 0;        // 4: no event
  virtual HRESULT STDMETHODCALLTYPE SelectIndex(long index) = 0;         // 5: with the selection event
  virtual HRESULT STDMETHODCALLTYPE ClearSelectionNotify() = 0;          // 6: with the selection event
  virtual HRESULT STDMETHODCALLTYPE ClearSelection() = 0;                // 7: no event
  virtual long STDMETHODCALLTYPE GetSelection() = 0;                     // 8: -1 when none
};

OSTREL_INTERFACE_ID(IListItems, IID_IListItems);
OSTREL_INTERFACE_ID(IListControl, IID_IListControl);
OSTREL_INTERFACE_ID(IDropDownList, IID_IDropDownList);
