/*
 * Maps image names to bitmap files and loads a file only when its name is looked up. Layout
 * elements or a folder scan fill the entries with the id -1, meaning not loaded; Lookup swaps that
 * for the id the image store gives and answers later lookups from it. One mutex guards the entries
 * in both Add and Lookup.
 */
#include "paint/ImageCatalog.h"

#include "LayoutElement.h"
#include "paint/ImageStore.h"

namespace {

// The trailing separator is kept, so "ui\main.xml" gives "ui\"; a bare file name gives an empty
// folder, which Joined leaves off.
std::string FolderOf(const std::string& file) {
  const auto slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A name with a colon or a leading slash counts as already placed and ignores the folder;
// otherwise "art" and "a.bmp" give "art\a.bmp".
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
      listed = true;
      if (name && file && !file->empty()) Add(*name, Joined(place, *file));
    }
    // An element without image children stands for the bitmaps in its folder. A child lacking its
    // name or file still counts as listed and keeps the scan off.
    if (!listed) AddFolder(place);
  }
}

void ImageCatalog::AddFolder(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(Joined(folder, "*.bmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string file = found.cFileName;
    // Dropping the four characters of the extension lists "logo.bmp" as "logo".
    Add(file.substr(0, file.size() - 4), Joined(folder, file));
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void ImageCatalog::Add(const std::string& name, const std::string& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first entry for a name stays: a later one changes neither its file nor an id already
  // handed out.
  entries_.try_emplace(name, Entry{file, -1});
}

HRESULT ImageCatalog::Lookup(const char* name, long* imageId) {
  if (!name || !imageId) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(name);
  if (found == entries_.end()) return E_FAIL;
  // A failed load leaves -1 in place, so the next lookup tries the file again.
  if (found->second.id == -1) found->second.id = LoadBitmapImage(found->second.file);
  if (found->second.id == -1) return E_FAIL;
  *imageId = found->second.id;
  return S_OK;
}

long LoadBitmapImage(const std::string& file) {
  HBITMAP loaded = static_cast<HBITMAP>(
      LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!loaded) return -1;
  BITMAP description{};
  GetObjectA(loaded, sizeof description, &description);
  Dib pixels = Dib::Make(description.bmWidth, description.bmHeight, 0);
  bool copied = false;
  if (pixels.IsValid()) {
    BITMAPINFO info = pixels.Info();
    HDC screen = GetDC(nullptr);
    copied = GetDIBits(screen, loaded, 0, pixels.Height(), pixels.Pixels(), &info, DIB_RGB_COLORS) != 0;
    ReleaseDC(nullptr, screen);
    // Only a 32-bit file carries transparency; other depths are solid.
    if (copied && description.bmBitsPixel != 32) {
      for (long i = 0; i < pixels.Width() * pixels.Height(); ++i) pixels.Pixels()[i] &= 0x00FFFFFF;
    }
  }
  DeleteObject(loaded);
  return copied ? ImageStore::Instance().Adopt(std::move(pixels)) : -1;
}
