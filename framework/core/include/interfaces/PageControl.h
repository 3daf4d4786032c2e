#pragma once
// Page sets: the host's one page manager keeps the current page and hands
// page changes to the component that shows the pages.
#include <unknwn.h>

#include "core/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_PageControlManager, 0xB013EAD0, 0x2FC8, 0x11D4, 0x82, 0xD3, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IPageListener, 0xFF95FF20, 0x2D6E, 0x11D4, 0x82, 0xD2, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IPageChangeListener, 0x742DB750, 0x64AC, 0x11D4, 0x83, 0x0D, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

// Answered by the component that shows one page of a set.
struct IPageListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowPage(ITextObject* name) = 0;  // 3
};

// The page manager's face.
struct IPageChangeListener : IUnknown {
  // 3: the page listener, AddRef'd; E_FAIL when none is held.
  virtual HRESULT STDMETHODCALLTYPE GetPageListener(IPageListener** listener) = 0;
  // 4: the page object and its non-empty name become the current page.
  virtual HRESULT STDMETHODCALLTYPE SetCurrentPage(IUnknown* page, const char* name) = 0;
  // 5: the current page, AddRef'd, and its name into `buffer` (at most
  // length - 1 characters and a NUL); E_FAIL when no page is set.
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPage(IUnknown** page, char* buffer, long length) = 0;
};

OSTREL_INTERFACE_ID(IPageListener, IID_IPageListener);
OSTREL_INTERFACE_ID(IPageChangeListener, IID_IPageChangeListener);
