// A test-only DLL that receives the access paths as every plug-in does and
// shows the test program what arrived.
#include <windows.h>

#include <cstring>
#include <string>

#include "core/dll/DllAccessPath.h"

namespace {

// The last block received, byte for byte, final empty string included.
std::string g_block;

}  // namespace

extern "C" HRESULT __cdecl SetDLLAccessPath(const char* block) {
  if (block != nullptr) {
    const char* end = block;
    while (*end != '\0') end += std::strlen(end) + 1;
    g_block.assign(block, end + 1);
  }
  return GetDllAccessPath().SetAccessPaths(block);
}

extern "C" const char* __cdecl GetRecordedBlock(size_t* size) {
  *size = g_block.size();
  return g_block.data();
}

// The folder this DLL's own table holds for `name`, or null.
extern "C" const char* __cdecl GetProbeFolder(const char* name) {
  return GetDllAccessPath().GetPath(name);
}
