#pragma once
// Saving an SDK object's settings file (a job, an audience template) where a
// user keeps it. The SDK writes its file in place, so a write that fails
// part-way (a full disk) would leave the user's file cut short: it writes a
// file beside the target, which is then moved over it.
#include <windows.h>

// Saves `object` (an IKestrinSettingsFile) to `path`, asking `visitor` as
// its Save does; a failure leaves the file there (or its absence) as it
// was, and a read-only file is refused. The system's error as an HRESULT,
// or the SDK's.
HRESULT SaveSettingsFileOver(IUnknown* object, const char* path, IUnknown* visitor);
