#pragma once
// A component configured from its layout element.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IXmlConfigurable, 0x5CA23030, 0xDF44, 0x11D3, 0x94, 0xFE, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

struct IXmlConfigurable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) = 0;   // 3
  // 4: the element given to Configure; E_FAIL when none is held.
  virtual HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) = 0;
};

OSTREL_INTERFACE_ID(IXmlConfigurable, IID_IXmlConfigurable);
