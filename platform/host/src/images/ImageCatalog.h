#pragma once
// Image names of the layouts: each name stands for a BMP file, loaded into
// the image store on its first lookup and kept for the process, so a name
// always gives the same id. Names come from the "images" elements of the
// layout files the host loads: their "image" children, or, for an "images"
// element without any, every ".bmp" file of its folder under its file name
// without the extension. The first file given for a name keeps it.
// Thread-safe.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

class LayoutElement;

class ImageCatalog {
 public:
  static ImageCatalog& Instance();

  // The "images" children of a layout file's root element; their "folder"
  // is taken from the layout file's folder.
  void AddLayoutImages(LayoutElement* root, const std::string& layoutFile);
  void AddFolder(const std::string& folder);
  void Add(const std::string& name, const std::string& file);

  // E_FAIL for an unknown name; kImageFileMissing or kImageFileBad for a
  // name whose file cannot be opened or used, reported with the file's name
  // on the first lookup only.
  HRESULT Lookup(const char* name, long* imageId);

 private:
  struct Entry {
    std::string file;
    long id = -1;           // -1 until loaded
    HRESULT status = S_OK;  // a failure once the file proved unusable
  };

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

// Loads a BMP file as a 32-bit top-down image of the store. On failure the
// id is -1, the result says whether the file could not be opened
// (kImageFileMissing) or not used (kImageFileBad), and `fault` why.
HRESULT LoadBitmapImage(const std::string& file, long* imageId, std::string* fault);
