/*
 * Writes a small HTML page that sends the browser straight on to a URL, and returns the page's
 * path, or an empty string on failure. The page has to stay on disk while the browser loads it, so
 * its path is stored and the next call deletes it.
 */
#include <string>

#include "foundation/DiskFile.h"
#include "foundation/MarkupReference.h"
#include "foundation/PreferenceStore.h"
#include "foundation/UrlLauncher.h"

namespace {

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (const char* reference = MarkupReference(c)) {
      escaped += reference;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string WriteRedirectPage(const std::string& url) {
  char name[MAX_PATH] = {};
  DiskFile file;
  if (!file.MakeTempFileName("QM", name)) return {};
  // The name is made by creating the file; only its ".htm" twin is used.
  DeleteFileA(name);
  std::string path = name;
  const auto dot = path.find_last_of('.');
  // A name ending in "QM12.tmp" becomes one ending in "QM12.htm".
  path = (dot == std::string::npos ? path : path.substr(0, dot)) + ".htm";

  RegistryPreferenceStore shared;
  // Without the store the page is still written; it is just not remembered for deletion.
  if (SUCCEEDED(shared.Init("Morvane", "TaviShared", 0, 0, true))) {
    std::string previous;
    shared.Read("LastTempFile", previous);
    if (!previous.empty()) DeleteFileA(previous.c_str());
    shared.Write("LastTempFile", path.c_str());
  }

  const std::string page = "<HEAD>\n<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=" + EscapeHtml(url) + "\">\n</HEAD>\n";
  if (FAILED(file.Open(path.c_str(), kFileWrite | kFileCreate | kFileTruncate, false))) return {};
  const bool written = file.Write(page.data(), static_cast<unsigned>(page.size())) == static_cast<int>(page.size());
  const bool closed = SUCCEEDED(file.Close());
  // A failed close counts like a short write, since data may be lost at that point too.
  if (!written || !closed) {
    DeleteFileA(path.c_str());
    return {};
  }
  return path;
}
