#pragma once
#include <string>

// Folders of the staged build tree, seen from a test program in stage/tests.
// Tests hand these to DllAccessPath so DLLs are loaded by their built names
// from the folder of their DLL type, as the host does.
namespace testsupport {

// The stage folder (ends with a backslash).
std::string StageFolder();

// The staged folder of one DLL type, e.g. "Plugins" or "tests" (ends with a backslash).
std::string StagedFolder(const char* typeFolder);

}  // namespace testsupport
