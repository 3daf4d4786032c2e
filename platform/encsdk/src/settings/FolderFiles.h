#pragma once
// The files of a folder that match a pattern, for the SDK's folder readers.
#include <windows.h>

#include <string>
#include <vector>

// `folder` gets a trailing "\" when it lacks one; `names` the matching
// files' names, sorted. A folder without matches gives none; a folder that
// cannot be searched gives the search's error.
HRESULT ListFolderFiles(std::string& folder, const char* pattern, std::vector<std::string>* names);
