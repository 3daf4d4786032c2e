/*
 * Turns the image names of layouts into store ids on demand. Adding a layout only records a file
 * path for each name; Lookup reads and decodes the file when the name is first asked for, then
 * remembers the id or the failure in the entry. One mutex guards the entries and is released
 * before a failure is reported.
 */
#include "images/ImageCatalog.h"

#include "product/HostReports.h"
#include "LayoutElement.h"
#include "interfaces/ImageServiceFace.h"
#include "images/BitmapFile.h"
#include "images/ImageStore.h"

namespace {

// Keeps the trailing separator, so a file name can be appended directly; a path without a
// separator gives an empty folder.
std::string FolderOf(const std::string& file) {
  const auto slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A name with a colon or a leading slash is taken as a full path and ignores the folder. Otherwise
// a separator is added only where it is missing: "skins" and "ok.bmp" give "skins\ok.bmp".
std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.find(':') != std::string::npos || name.front() == '\\' || name.front() == '/') {
    return name;
  }
  const char last = folder.back();
  return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

}  // namespace

ImageCatalog& ImageCatalog::Instance() {
  static ImageCatalog catalog;
  return catalog;
}

void ImageCatalog::AddLayoutImages(LayoutElement* root, const std::string& layoutFile) {
  if (!root) return;
  const std::string base = FolderOf(layoutFile);
  for (LayoutElement* images : root->ChildElements()) {
    if (images->Tag() != "images") continue;
    const std::string* folder = images->FindAttribute("folder");
    const std::string place = folder ? Joined(base, *folder) : base;
    bool listed = false;
    for (LayoutElement* image : images->ChildElements()) {
      const std::string* name = image->FindAttribute("name");
      const std::string* file = image->FindAttribute("file");
      if (image->Tag() != "image") continue;
      // Set even when the element lacks a name or file, so one incomplete "image" is enough to
      // keep the folder from being scanned.
      listed = true;
      if (name && file && !file->empty()) Add(*name, Joined(place, *file));
    }
    if (!listed) AddFolder(place);
  }
}

void ImageCatalog::AddFolder(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(Joined(folder, "*.bmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string file = found.cFileName;
    // Cuts the four characters of the extension: "ok.bmp" is added as "ok".
    Add(file.substr(0, file.size() - 4), Joined(folder, file));
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void ImageCatalog::Add(const std::string& name, const std::string& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An existing entry is left alone, so a repeated name cannot replace an id already handed out.
  entries_.try_emplace(name, Entry{file, -1});
}

HRESULT ImageCatalog::Lookup(const char* name, long* imageId) {
  if (!name || !imageId) return E_INVALIDARG;
  std::string file;
  std::string fault;
  HRESULT status = S_OK;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) return E_FAIL;
    Entry& entry = found->second;
    // Loading stays under the lock, so two threads asking for the same new name cannot load it
    // twice. A stored failure stops further tries.
    if (entry.id == -1 && SUCCEEDED(entry.status)) {
      entry.status = LoadBitmapImage(entry.file, &entry.id, &fault);
      status = entry.status;
      file = entry.file;
    }
    if (FAILED(entry.status)) {
      if (SUCCEEDED(status)) return entry.status;  // reported when it was first looked up
    } else {
      *imageId = entry.id;
      return S_OK;
    }
  }
  // Reported outside the lock: the report may run a message loop that looks
  // images up again.
  ReportHostError("Image file cannot be used - " + file, fault);
  return status;
}

HRESULT LoadBitmapImage(const std::string& file, long* imageId, std::string* fault) {
  *imageId = -1;
  std::string bytes;
  if (!ReadBitmapFileBytes(file, &bytes, fault)) {
    // The read gives only a text, so the file's attributes decide between a missing file and one
    // that exists but cannot be read.
    return GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES ? kImageFileMissing : kImageFileBad;
  }
  Dib pixels = DecodeBitmap(bytes, fault);
  if (!pixels.IsValid()) return kImageFileBad;
  *imageId = ImageStore::Instance().Adopt(std::move(pixels));
  if (*imageId != -1) return S_OK;
  *fault = "no memory for its pixels";
  return kImageFileBad;
}
