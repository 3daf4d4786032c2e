#pragma once
// Small file helpers of the engine. None logs; each reports by its result.
#include <windows.h>
#include <unknwn.h>

#include <string>

#include "foundation/LogBinding.h"  // NameLogThread

// Creates one folder (a trailing "\" is dropped first); 1 on success, 0 when
// it fails, also for a folder that exists or whose parent does not.
int MakeDirectory(const char* path);

// CopyFileA(source, target), overwriting the target; its result.
BOOL CopyFileOverwrite(const char* target, const char* source);

// Copies the settings of one SDK object (a job) into another through a
// temporary file "<time()>.tmp" in the current folder, deleted afterwards;
// 1 when the target loaded them, else 0.
int CopySettingsThroughFile(IUnknown* target, IUnknown* source);

// The help page of an installation from its SDK folder ("C:\App\Encoder\"):
// the folder's trailing "\" and own name cut, then "\help\kestrin.htm".
std::string HelpPagePath(const std::string& sdkFolder);
