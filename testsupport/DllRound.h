#pragma once
// A DLL loaded, used and freed as a program that reloads it does (the host
// its plug-ins, the editor its playback engine, the preferences the log-file
// writer), for tests and benchmarks that repeat it.
#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

enum class DllRoundEnd { kFreed, kNotLoaded, kStayedLoaded };

// Loads the DLL at `path` (DllLoader, which hands it this module's DLL access
// paths), calls `use` with it and frees it.
DllRoundEnd LoadUseAndFree(const std::string& path, const std::function<void(HMODULE)>& use);

// The playback engine's use: CreateEngine, then CloseEngine on what it made.
// S_OK, or the first failure (E_NOINTERFACE for a missing entry).
HRESULT MakeAndCloseEngine(HMODULE engineDll);

}  // namespace testsupport
