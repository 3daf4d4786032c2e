// trimdesk: the media editor. Its one argument is the file to open.
#include <windows.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/ProgramEntry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Read in UTF-16: the ANSI command line has lost what its code page cannot spell.
  const std::string file = FileArgumentOf(GetCommandLineW());
  return EditorMain(instance, file.c_str(), show, [] { return std::make_unique<App>(); });
}
