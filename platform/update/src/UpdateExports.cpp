// The stand-in's entries: a query object for the encoder, and what the
// objects were asked, for tests.
#include <string>

#include "CallRecord.h"
#include "UpgradeQuery.h"
#include "core/com/InterfacePtr.h"
#include "update/UpgradeQueryCalls.h"

namespace {

// "equp3280.ini" in this DLL's own folder.
std::string SettingsFile() {
  HMODULE self = nullptr;
  char path[MAX_PATH] = {};
  // An address inside this function identifies the DLL rather than the program that loaded it. The
  // reference count is left unchanged, so there is no handle to free.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&SettingsFile), &self) ||
      !GetModuleFileNameA(self, path, sizeof(path))) {
    return "equp3280.ini";
  }
  std::string file = path;
  const size_t folder = file.find_last_of("\\/");
  // The separator is kept: "C:\tools\equp3280.dll" gives "C:\tools\" and then the file name.
  return (folder == std::string::npos ? std::string() : file.substr(0, folder + 1)) + "equp3280.ini";
}

}  // namespace

extern "C" HRESULT __cdecl QMCreateInstance(IUnknown** query) {
  if (!query) return E_POINTER;
  *query = nullptr;
  InterfacePtr<IUnknown> made;
  const HRESULT hr = CreateAggregatable<UpgradeQuery>(nullptr, made.Receive());
  if (FAILED(hr)) return hr;
  // The IUnknown made here belongs to the AggregatableObject base, so the cast goes down through
  // that class. The settings path has to be set before the object is handed out, since Query reads
  // from it.
  static_cast<UpgradeQuery*>(static_cast<AggregatableObject*>(made.Get()))->ReadAnswersFrom(SettingsFile());
  return made.CopyTo(query);
}

extern "C" HRESULT __cdecl ReadUpgradeQueryCalls(char* buffer, ULONG* size, LONG clear) {
  return CopyRecordedCalls(buffer, size, clear);
}
