/*
 * Small helpers for copying files and settings and for building paths and message texts.
 */
#include "engine/EngineHelpers.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "core/com/InterfacePtr.h"
#include "jobmodel/SettingsFiles.h"

BOOL CopyFileOverwrite(const char* target, const char* source) { return CopyFileA(source, target, FALSE); }

// Copies settings by saving the source to a temporary file and loading that into the target. Both
// must offer IKestrinSettingsFile; otherwise the answer is 0.
int CopySettingsThroughFile(IUnknown* target, IUnknown* source) {
  char name[32];
  // The time is cast to 32 bits only for the name.
  std::snprintf(name, sizeof name, "%u.tmp", static_cast<unsigned>(std::time(nullptr)));
  InterfacePtr<IKestrinSettingsFile> from;
  if (!source || FAILED(from.QueryFrom(source)) || FAILED(from->Save(name, 0))) return 0;
  InterfacePtr<IKestrinSettingsFile> to;
  const bool loaded = target && SUCCEEDED(to.QueryFrom(target)) && SUCCEEDED(to->Load(name, 1));
  DeleteFileA(name);
  return loaded ? 1 : 0;
}

std::string HelpPagePath(const std::string& sdkFolder) {
  std::string base = sdkFolder;
  // Drops the last two folders: C:\a\b\c becomes C:\a, giving C:\a\help\kestrin.htm.
  for (int step = 0; step < 2; ++step) {
    const size_t cut = base.rfind('\\');
    base = cut == std::string::npos ? std::string() : base.substr(0, cut);
  }
  return base + "\\help\\kestrin.htm";
}

std::string FillIn(const char* pattern, const std::string& value) {
  // Replaces the first %s only, and a %s inside value stays as text.
  std::string text(pattern);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}
