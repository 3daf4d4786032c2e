/*
 * Creates objects through entry points of a tools DLL chosen by id. The table gives the parts of
 * the file name and the DLL type, GetToolsDllName builds the name from them, and
 * CreateToolsDllObject opens the loader and calls the entry.
 */
#include "media/ToolsDll.h"

#include <cstring>
#include <iterator>

namespace editor {

namespace {

struct ToolsDllRow {
  unsigned id;
  const char* stem;
  const char* longName;
  int major;
  int minor;
  unsigned dllType;
};

constexpr ToolsDllRow kToolsDlls[] = {
    {kEditingToolsId, "kvto", "kvtools", 6, 0, 3},
};

const ToolsDllRow* FindRow(unsigned id) {
  for (const ToolsDllRow& row : kToolsDlls) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

using ToolsEntryProc = HRESULT(__cdecl*)(void** out);

}  // namespace

HRESULT GetToolsDllName(unsigned id, CRefString& fileName, unsigned& dllType) {
  const ToolsDllRow* row = FindRow(id);
  if (row == nullptr) return E_FAIL;
  char name[256] = {};
  // One less than the zeroed buffer, which leaves a zero byte at its end.
  std::size_t size = 255;
  ::DllLoader::CreateName(row->stem, name, size, row->major, row->minor);
  fileName = name;
  dllType = row->dllType;
  return S_OK;
}

HRESULT CreateToolsDllObject(DllLoader& loader, unsigned id, const char* entryName, void** out) {
  if (entryName == nullptr || out == nullptr) return E_POINTER;
  CRefString fileName;
  unsigned dllType = 0;
  if (FAILED(GetToolsDllName(id, fileName, dllType))) return KV_E_TOOLS_MISSING;
  // An empty file name means that the loader holds no DLL; one already open is used as it is.
  const bool open = *loader.GetFileName() != '\0';
  if (!open && loader.Open(fileName.c_str(), dllType) != DllLoader::kNoError) return KV_E_TOOLS_MISSING;
  const auto entry = reinterpret_cast<ToolsEntryProc>(loader.GetSymbol(entryName));
  if (entry == nullptr) return KV_E_TOOLS_MISSING;
  return entry(out);
}

}  // namespace editor
