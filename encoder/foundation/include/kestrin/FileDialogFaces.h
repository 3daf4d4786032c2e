#pragma once
// The file-dialog component of the encoder UI as its callers see it: set up
// through IFileDialog, run through IModalDialog.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_FileDialog, 0xF2EF2DC5, 0x176E, 0x41AB, 0xB7, 0xA6, 0xEC, 0x38, 0xE9, 0x8F, 0x5F, 0x27);
OSTREL_GUID(IID_IFileDialog, 0x67417CC0, 0x1D35, 0x11D4, 0x95, 0x28, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IFileOpenDialog, 0xE3637D80, 0x1D36, 0x11D4, 0x95, 0x28, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct IFileDialog : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFileName(const char* name) = 0;  // 3: the initial file name
  virtual HRESULT STDMETHODCALLTYPE SetFolder(const char* folder) = 0;  // 4: the initial folder
  virtual HRESULT STDMETHODCALLTYPE SetTitle(const char* title) = 0;    // 5
  // 6: entries "description:pattern;pattern:0" joined by '|'.
  virtual HRESULT STDMETHODCALLTYPE SetFilter(const char* filter) = 0;
};

// Marks the open-file variant; the operations used here are IFileDialog's.
struct IFileOpenDialog : IUnknown {};

OSTREL_INTERFACE_ID(IFileDialog, IID_IFileDialog);
OSTREL_INTERFACE_ID(IFileOpenDialog, IID_IFileOpenDialog);
