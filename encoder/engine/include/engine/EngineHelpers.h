#pragma once
// Small file and text helpers of the engine. None logs; each reports by its
// result.
#include <windows.h>
#include <unknwn.h>

#include <string>

#include "foundation/LogBinding.h"  // NameLogThread

// CopyFileA(source, target), overwriting the target; its result.
BOOL CopyFileOverwrite(const char* target, const char* source);

// Copies the settings of one SDK object (a job) into another through a
// temporary file "<time()>.tmp" in the current folder, deleted afterwards;
// 1 when the target loaded them, else 0.
int CopySettingsThroughFile(IUnknown* target, IUnknown* source);

// The help page of an installation from its SDK folder ("C:\App\Encoder\"):
// the folder's trailing "\" and own name cut, then "\help\kestrin.htm".
std::string HelpPagePath(const std::string& sdkFolder);

// `pattern` with its first "%s" replaced by `value`, taken as it stands (a
// '%' in a file name stays).
std::string FillIn(const char* pattern, const std::string& value);
