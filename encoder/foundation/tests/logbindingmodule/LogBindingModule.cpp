// A module that logs through its own copy of the log binding, as an encoder
// DLL does; the log binding tests load it, let it log and unload it.
#include <windows.h>

#include "core/dll/DllAccessPath.h"
#include "foundation/LogBinding.h"

extern "C" __declspec(dllexport) void __cdecl LogFromModule(const char* logSystemFolder) {
  GetDllAccessPath().SetPath("DT_EncSDK", logSystemFolder);
  LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "logged by a module");
}
