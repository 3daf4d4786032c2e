#pragma once
// A dialog built from a named layout and run modally: opened through
// ILayoutDialogLoader, run, ended and asked through IModalLayoutDialog
// (whose first slots are IModalDialog's); such a window is closed when its
// run ends. The modal helper class also answers IModalHelper, by which the
// product keeps a dialog window for the whole session.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ModalDialog.h"

OSTREL_GUID(CLSID_ModalHelper, 0x55879820, 0x0B7E, 0x4D2B, 0x9D, 0xF1, 0xA6, 0x0A, 0x4C, 0x0D, 0xB0, 0x16);
OSTREL_GUID(IID_IModalLayoutDialog, 0x10778249, 0x1ADB, 0x42E4, 0xB9, 0xB1, 0x46, 0x15, 0x11, 0xED, 0x57, 0x29);
OSTREL_GUID(IID_ILayoutDialogLoader, 0xD6209510, 0x1C68, 0x11D4, 0x95, 0x27, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IModalHelper, 0xB6985686, 0x3F7C, 0x4EDC, 0x90, 0x3C, 0x29, 0x61, 0x9D, 0x2D, 0x12, 0x31);
OSTREL_GUID(IID_IKeptDialogWindow, 0x9AA80210, 0x28E4, 0x471E, 0x8E, 0x91, 0x1F, 0x94, 0x98, 0x3C, 0x0E, 0x43);

// 3 Run(result), 4 SetOwner(object), 5 GetResult: IModalDialog's.
struct IModalLayoutDialog : IModalDialog {
  // 6: ends a running dialog with result 2.
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual BOOL STDMETHODCALLTYPE IsModal() = 0;  // 7: while it runs modally
};

// Both refuse a missing document or provider and an empty layout name
// (E_INVALIDARG) and a second open (E_FAIL). The window is built under
// `parent` (null: the host's top-level container); `window` (optional)
// receives it.
struct ILayoutDialogLoader : IUnknown {
  // 3: from a loaded layout document.
  virtual HRESULT STDMETHODCALLTYPE OpenFromDocument(IUnknown* document, const char* layoutName,
                                                     IComponentContainer* parent, IUnknown** window) = 0;
  // 4: from the layout file `source`, loaded through the provider's factory.
  virtual HRESULT STDMETHODCALLTYPE OpenFromProvider(IUnknown* provider, const char* source, const char* layoutName,
                                                     IComponentContainer* parent, IUnknown** window) = 0;
};

// The window opened here is kept when a run ends: hidden, listened to, and
// shown again by the next run. Closing it from its frame counts as a cancel.
struct IModalHelper : IUnknown {
  // 3: shows the opened window and runs it modally over `owner` (null: the
  // opening owner); `argument` is the caller's own and not read. E_FAIL
  // without an opened window or the host's modal-run service.
  virtual HRESULT STDMETHODCALLTYPE RunDialog(LONG_PTR argument, IUnknown* owner) = 0;
  // 4: builds the named layout of `document` under `parent` (a container;
  // null: the host's top-level container), owned by `owner`. The loader's
  // refusals: E_INVALIDARG, and E_FAIL for a second open.
  virtual HRESULT STDMETHODCALLTYPE OpenDialog(IUnknown* document, const char* layoutName, IUnknown* parent,
                                               IUnknown* owner) = 0;
};

// The end of a kept window, also answered by the modal helper. Hidden, it is
// still an unowned top-level window, which holds the host's message loop
// open: its owner ends it once the application is closing.
struct IKeptDialogWindow : IUnknown {
  // 3: takes the kept window down at once (the host's immediate list) and
  // builds none again: later runs fail. S_FALSE when no window is kept.
  virtual HRESULT STDMETHODCALLTYPE CloseKeptWindow() = 0;
};

OSTREL_INTERFACE_ID(IModalLayoutDialog, IID_IModalLayoutDialog);
OSTREL_INTERFACE_ID(IKeptDialogWindow, IID_IKeptDialogWindow);
OSTREL_INTERFACE_ID(IModalHelper, IID_IModalHelper);
OSTREL_INTERFACE_ID(ILayoutDialogLoader, IID_ILayoutDialogLoader);
