#pragma once
// The editor program's start and end: the log, the DLL access paths, the
// GUI class library and the resource strings come up in this order around
// the application, and go down in the reverse order.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class App;

using AppFactory = std::function<std::unique_ptr<App>()>;

// The command line as a file path: surrounding blanks and one pair of
// surrounding double quotes go, so a path the shell quoted opens, and `""`
// is no file at all.
std::string FileArgument(const char* commandLine);
// The same of a whole command line (the program's name first) in UTF-16,
// the path made one that the program's ANSI calls open.
std::string FileArgumentOf(const wchar_t* commandLine);

// The program folder with its trailing backslash.
const char* GetModuleFolder();
// Plugins, Codecs, Tools, Common and the update folder, under the program
// folder.
void SetupDllAccessPaths();

// Makes the application, runs it when Init succeeds and deletes it; the
// result of Init (E_OUTOFMEMORY without an application).
HRESULT Go(const char* commandLine, const AppFactory& makeApp);
// The whole program; always 0, the reasons of a failure are in the log.
int EditorMain(HINSTANCE instance, const char* commandLine, int show, const AppFactory& makeApp);
