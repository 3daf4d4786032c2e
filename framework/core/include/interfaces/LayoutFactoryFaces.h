#pragma once
// Layout files: the layout factory that parses them into element documents,
// the target told when a load has finished, and the translation loader.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Buffer.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(CLSID_LayoutFactory, 0xDA9B85A3, 0xDE55, 0x11D3, 0x94, 0xFE, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_ILayoutFactory, 0xDFEEAEA0, 0xDA81, 0x11D3, 0x94, 0xFE, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_ILayoutLoadTarget, 0x23413E60, 0x3B14, 0x11D4, 0x95, 0x12, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(CLSID_XmlFileLoader, 0x4D2D7E90, 0x2DCB, 0x11D4, 0x95, 0x11, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IXmlFileLoader, 0x4C08C982, 0x2CDB, 0x11D4, 0x95, 0x11, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

struct ILayoutLoadTarget : IUnknown {
  // 3: the load's status and, on success, the document (the owner of the
  // file's root elements; it does not answer IKSOXmlElement).
  virtual HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT status, IUnknown* document) = 0;
};

struct ILayoutFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }  // 3: no operation
  // 4: loads the file (name text in the buffer) and tells the target, before
  // returning, with the status and the document. `flags` must be 0.
  virtual HRESULT STDMETHODCALLTYPE Load(ULONG flags, IKSOBuffer* fileName, ILayoutLoadTarget* target) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }  // 5: no operation
  // 6: the root element of the named layout definition of the document that
  // `documentOrElement` is, or belongs to.
  virtual HRESULT STDMETHODCALLTYPE FindLayout(IUnknown* documentOrElement, const char* name,
                                               IKSOXmlElement** element) = 0;
};

struct IXmlFileLoader : IUnknown {
  // 3: the translation file (".trn") of the layout about to be loaded.
  virtual HRESULT STDMETHODCALLTYPE SetTranslationFile(IKSOBuffer* fileName) = 0;
};
OSTREL_INTERFACE_ID(ILayoutLoadTarget, IID_ILayoutLoadTarget);
OSTREL_INTERFACE_ID(ILayoutFactory, IID_ILayoutFactory);
OSTREL_INTERFACE_ID(IXmlFileLoader, IID_IXmlFileLoader);
