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

// The quoted path of a program in the stage's bin folder.
std::string StagedProgram(const char* name);

// Runs a command line through the command interpreter (so "2>&1" and the
// like work); its exit code, and its standard output in `output`.
int RunCommand(const std::string& commandLine, std::string& output);

}  // namespace testsupport
