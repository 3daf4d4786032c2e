#pragma once
// The encoder SDK's lister of a folder's stored server settings (".ctsd"
// files): each entry is the settings object read from a file, with the
// file's name.
#include "jobmodel/TypedPropertyBag.h"

struct ISettingsFileList : IUnknown {
  // 3: reads every ".ctsd" file of the folder, in name order; files that do
  // not read are left out. E_FAIL for a folder that does not exist.
  virtual HRESULT STDMETHODCALLTYPE ReadFolder(const char* folder) = 0;
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;  // 4
  // 5: the object (its own reference) and the file name without folder.
  virtual HRESULT STDMETHODCALLTYPE GetEntry(ULONG index, IUnknown** object, const char** fileName) = 0;
};

// The interface id is the class's id.
OSTREL_GUID(CLSID_SettingsFileList, 0x3EEFE8D2, 0x6FEE, 0x4C34, 0xA1, 0x93, 0xC6, 0xFD, 0xB2, 0xB2, 0x56, 0x5C);
OSTREL_INTERFACE_ID(ISettingsFileList, CLSID_SettingsFileList);
