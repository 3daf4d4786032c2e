#pragma once
// Opening files in the maker's media player and pages in the default browser.
#include <windows.h>

#include <string>

// Whether the player's version key exists and can be read.
bool IsPlayerInstalled();

// Plays `file` in the player named by its preferences, started from its own
// folder with `options` + " /nb " + the file's full path.
HRESULT LaunchUrl(const char* file, const char* options);

// 1 when the browser was started (for a null URL: when a browser command
// exists), else 0. URLs of 240 characters or more go through a redirect page.
int OpenInDefaultBrowser(const char* url);

// The browser command with `argument` in place of "%1" (or of "-nohome").
// A URL is percent-encoded where the command line would split or end it; a
// file path is put in quotes unless the command quotes the place already.
// False when the command has no place for it or would pass 512 characters.
bool MakeBrowserCommand(const std::string& command, const std::string& argument, bool isPath, std::string& result);

// Writes a page that sends the browser on to `url`; its path, or empty. The
// page of the previous call is deleted.
std::string WriteRedirectPage(const std::string& url);
