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

// Runs a program's command line, without the command interpreter (whose own
// start under Wine failed now and then with "not found"); its exit code, and
// what it wrote to standard output and standard error, in order, in
// `output`. -1 when the program could not be started, with the command line,
// the system's error and what the program wrote before it ended in `output`:
// a start that fails now and then under load shows why.
int RunProgram(const std::string& commandLine, std::string& output);
// The same for a command line the ANSI code page cannot spell.
int RunProgram(const std::wstring& commandLine, std::string& output);
// Runs the command line on a console of its own (stage\tests\consolerun.exe),
// both of its outputs on the console's screen; its exit code, and in `shown`
// what the screen then shows, line by line in UTF-8, each ending in "\n".
int RunProgramOnConsole(const std::wstring& commandLine, std::string& shown);

}  // namespace testsupport
