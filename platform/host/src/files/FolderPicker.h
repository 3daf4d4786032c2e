#pragma once
// The system's folder browser, kept apart from the framework's file dialog
// faces: the shell's headers declare names of their own that clash with them.
#include <windows.h>

#include <string>

// Runs the browser over `owner` with the title, opened on `initialFolder`
// (none when empty). True with *chosen set when a folder was chosen; false
// when cancelled or when the shell cannot be reached.
bool PickFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string* chosen);
