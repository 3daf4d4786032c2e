#pragma once
// One file of an import as the worker hands it to the window thread.
#include <windows.h>

#include <string>

struct ImportRecord {
  std::string url;      // "file://" and the path
  ULONG fileNumber = 0;  // 0-based, in drop order
};

// The path of a dropped file's URL: the text after its first "//" (the
// whole text when it has none).
std::string ImportPath(const std::string& url);
