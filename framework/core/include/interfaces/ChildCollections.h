#pragma once
// Faces of the child collections beside IComponentContainer (interfaces/
// ComponentContainer.h): the position face of the array variant's
// enumerators, and the class id of the stand-alone child container.
#include <unknwn.h>

#include "core/com/Guid.h"

struct IComponentContainer;

OSTREL_GUID(IID_IChildArrayPosition, 0xC7A07E10, 0x01B7, 0x11D4, 0x95, 0x09, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
// A ChildContainer; the host creates it for callers that need a free list of
// components.
OSTREL_GUID(CLSID_ChildContainer, 0xC7A07E17, 0x01B7, 0x11D4, 0x95, 0x09, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

// The collection's own view of an enumerator of an array of children.
struct IChildArrayPosition : IUnknown {
  virtual long STDMETHODCALLTYPE GetIndex() = 0;                                  // 3
  virtual HRESULT STDMETHODCALLTYPE Invalidate() = 0;                             // 4
  virtual BOOL STDMETHODCALLTYPE BelongsTo(IComponentContainer* collection) = 0;  // 5
};

OSTREL_INTERFACE_ID(IChildArrayPosition, IID_IChildArrayPosition);
