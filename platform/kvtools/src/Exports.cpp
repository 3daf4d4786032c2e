// The editing-tools DLL's entry points.
#include "EditObject.h"
#include "FormatReader.h"
#include "MediaFile.h"
#include "core/dll/DllAccessPath.h"

// On success the caller receives the new object through out.
extern "C" HRESULT __cdecl KSOCreateKVFF2Reader(IUnknown** out) { return kvtools::CreateFormatReader(out); }

extern "C" HRESULT __cdecl KSOCreateKVFile(IUnknown** out, const char* path) {
  return kvtools::MediaFile::Create(path, out);
}

// The null outer object asks for a standalone object, not one aggregated into another.
extern "C" HRESULT __cdecl KSOCreateKVEdit(IUnknown** out) {
  return CreateAggregatable<kvtools::EditObject>(nullptr, out);
}

// The path object's own result goes back unchanged.
extern "C" HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}
