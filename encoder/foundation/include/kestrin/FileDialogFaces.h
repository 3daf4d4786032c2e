#pragma once
// The encoder UI's file components as their callers see them: set up through
// IFileDialog (interfaces/FileDialogs.h) and its save or open variant, run
// through IModalDialog, read back through GetFileName (IInputFileDialog for
// several files). Texts travel as framework text objects. The output component also answers
// IOutputFileDialog, the input component IInputFileDialog.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/FileDialogs.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_OutputFileDialog, 0x18D0CFDD, 0xBC34, 0x495D, 0x96, 0x74, 0x05, 0x88, 0x1E, 0x79, 0x31, 0x5F);
OSTREL_GUID(CLSID_InputFileDialog, 0x826E5EB9, 0x7BBF, 0x4B75, 0x9C, 0xFA, 0x17, 0x8A, 0x3C, 0xBB, 0x85, 0x31);
// The open-file class callers name; the host leads it to the input component.
OSTREL_GUID(CLSID_FileDialog, 0xF2EF2DC5, 0x176E, 0x41AB, 0xB7, 0xA6, 0xEC, 0x38, 0xE9, 0x8F, 0x51, 0x27);
// The save-file class callers name; the host leads it to the output component.
OSTREL_GUID(CLSID_SaveFileDialog, 0xA0DC5E6C, 0x13BD, 0x4884, 0xBD, 0xAF, 0x9E, 0x76, 0x7F, 0xB8, 0xC3, 0x7C);

OSTREL_GUID(IID_IFileOpenDialog, 0xE3637D80, 0x1D36, 0x11D4, 0x95, 0x28, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IOutputFileDialog, 0x6A84E2EF, 0x5DAB, 0x4C14, 0xBC, 0x41, 0x33, 0x99, 0xFF, 0xD4, 0x56, 0x17);
OSTREL_GUID(IID_IInputFileDialog, 0x71AB0ED4, 0xFA78, 0x4BCF, 0xA2, 0x66, 0x7B, 0x52, 0x52, 0x5B, 0xC5, 0x8D);

// The open browsers' table (IFileDialog's slots first).
struct IFileOpenDialog : IFileDialog {
  virtual HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                     // 9: E_NOTIMPL
};

struct IOutputFileDialog : IUnknown {
  // 3: the product's IKestrinDestinationLookup (null drops it); the query's
  // result.
  virtual HRESULT STDMETHODCALLTYPE SetDestinationLookup(IUnknown* lookup) = 0;
};

struct IInputFileDialog : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMultiSelect(long multiSelect) = 0;  // 3
  // 4: the chosen full paths, valid until the next run or the last release.
  virtual HRESULT STDMETHODCALLTYPE GetPaths(long* count, const char* const** paths) = 0;
  virtual long STDMETHODCALLTYPE GetCount() = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) = 0;  // 6: the first path
};

OSTREL_INTERFACE_ID(IFileOpenDialog, IID_IFileOpenDialog);
OSTREL_INTERFACE_ID(IOutputFileDialog, IID_IOutputFileDialog);
OSTREL_INTERFACE_ID(IInputFileDialog, IID_IInputFileDialog);
