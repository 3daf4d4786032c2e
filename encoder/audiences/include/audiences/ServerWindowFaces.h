#pragma once
// The faces of the server destination and server template window managers
// as the product calls them, and their class ids.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/MediaProfileFace.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_ServerDestinationWindowManager, 0x2D575E4F, 0x94E3, 0x4A65, 0x8B, 0x38, 0xCD, 0x30, 0x75, 0x18, 0x0F,
            0x4E);
OSTREL_GUID(CLSID_ServerTemplateWindowManager, 0x99E17781, 0xC01F, 0x11D5, 0x93, 0x81, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

struct IKestrinServerDestinationWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 0
  // 4: the destination at the index of the profile in the form, shown when
  // `show` is non-zero; E_FAIL when the profile has none there.
  virtual HRESULT STDMETHODCALLTYPE EditDestination(IKVMediaProfile* profile, LONG index, LONG_PTR show) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableForm(LONG enabled) = 0;                             // 5
  virtual HRESULT STDMETHODCALLTYPE QueryWindow(LONG_PTR query) = 0;                          // 6
  virtual LONG STDMETHODCALLTYPE IsEditing() = 0;                                             // 7
  // 8-10: the "ServerList" menu; a removed position does not count the
  // menu's first two items.
  virtual HRESULT STDMETHODCALLTYPE AppendTemplateName(const char* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertTemplateName(const char* name, LONG position) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveTemplateItem(LONG position) = 0;
};

struct IKestrinServerTemplateWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3(LONG_PTR) = 0;  // does nothing
  // 4: the stored object of the first template of that name (exact case),
  // with a reference added; E_FAIL when none.
  virtual HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) = 0;
  // 5: files, lists and tells the product of a template made elsewhere.
  virtual HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) = 0;
  // 6: 1 when a file of the name exists in the server definition folder.
  virtual LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) = 0;
};

OSTREL_INTERFACE_ID(IKestrinServerDestinationWindowManager, IID_IKestrinServerDestinationWindowManager);
OSTREL_INTERFACE_ID(IKestrinServerTemplateWindowManager, IID_IKestrinServerTemplateWindowManager);
