#pragma once
// The item model behind a list control, and the position face of one list
// item. Indices count from 0; -1 means an item that belongs to no list.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IListModel, 0xB98FF960, 0x5DC9, 0x11D4, 0x93, 0x1A, 0x00, 0xD0, 0xB7, 0xBA, 0xAE, 0xE7);
OSTREL_GUID(IID_IListItemIndex, 0x704A5100, 0x5F2F, 0x11D4, 0x93, 0x1A, 0x00, 0xD0, 0xB7, 0xBA, 0xAE, 0xE7);

struct IListModel : IUnknown {
  // 3: the element whose "listitem" children are the items.
  virtual HRESULT STDMETHODCALLTYPE AttachElement(IKSOXmlElement* element) = 0;
  // 4: adds every "listitem" child of the attached element, in order.
  virtual HRESULT STDMETHODCALLTYPE LoadItems() = 0;
  // 5: the item a "listitem" element describes; -1 or an index past the last
  // item appends.
  virtual HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item, long index) = 0;
  // 6: a new row component showing the item element, placed where item
  // `index` is shown.
  virtual HRESULT STDMETHODCALLTYPE CreateRow(IKSOXmlElement* item, long index, IUnknown** row) = 0;
};

struct IListItemIndex : IUnknown {
  virtual long STDMETHODCALLTYPE GetIndex() = 0;               // 3
  virtual HRESULT STDMETHODCALLTYPE SetIndex(long index) = 0;  // 4
};

OSTREL_INTERFACE_ID(IListModel, IID_IListModel);
OSTREL_INTERFACE_ID(IListItemIndex, IID_IListItemIndex);
