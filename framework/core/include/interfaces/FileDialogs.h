#pragma once
// File and folder pickers as their callers set them up and read them back:
// IFileDialog's settings, IFileDialogResult's chosen path. Texts travel as
// framework text objects. They run through IModalDialog.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

// The host's folder picker: IModalDialog, IFileDialog's title and initial
// folder, IFileDialogResult's GetFileName.
OSTREL_GUID(CLSID_FolderBrowseDialog, 0x5D4C2308, 0x2424, 0x4947, 0xA6, 0x53, 0x67, 0xF3, 0x3F, 0x93, 0x2D, 0x87);
OSTREL_GUID(IID_IFileDialog, 0x67417CC0, 0x1D35, 0x11D4, 0x95, 0x28, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IFileDialogResult, 0x799E1C80, 0x1D37, 0x11D4, 0x95, 0x28, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

// The setters keep the text object given (E_FAIL when none is held after).
struct IFileDialog : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* file) = 0;            // 3
  virtual HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* directory) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* title) = 0;                 // 5
  // 6: a format list, entries "description:pattern;pattern:" joined by '|';
  // an entry without both colons is refused (E_INVALIDARG).
  virtual HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* formats) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;  // 7: E_NOTIMPL
};

// The save browsers' table (IFileDialog's slots first).
struct IFileDialogResult : IFileDialog {
  virtual HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject* extension) = 0;  // 8
  // 9: copies the chosen path into the caller's text.
  virtual HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) = 0;
};

OSTREL_INTERFACE_ID(IFileDialog, IID_IFileDialog);
OSTREL_INTERFACE_ID(IFileDialogResult, IID_IFileDialogResult);
