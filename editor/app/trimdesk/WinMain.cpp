// trimdesk: the media editor. Its one argument is the file to open.
#include <windows.h>

#include <memory>

#include "app/App.h"
#include "app/ProgramEntry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  return EditorMain(instance, commandLine, show, [] { return std::make_unique<App>(); });
}
