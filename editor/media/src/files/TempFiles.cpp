/*
 * Tests whether files can be opened or created by actually doing it, and builds temporary file
 * names on top of those tests. MakeTempFileName combines a stem, a number from the local time and
 * a shared counter, and a suffix, then keeps the first candidate that CanCreateFile accepts.
 */
#include "media/TempFiles.h"

#include <memory>

#include "foundation/FileObject.h"
#include "media/SystemUtilities.h"

namespace editor {

namespace {

constexpr int kTempNameTries = 20;
constexpr int kOpenExisting = kFileReadWrite | kFileAppend;  // 10
constexpr int kOpenNew = kFileReadWrite | kFileCreate;       // 258

unsigned long tempNameCounter = 0;

}  // namespace

int CanOpenFile(const char* path) {
  std::unique_ptr<FileObject> file = CreateFileObject(FileObject::kDiskFile);
  if (!file || path == nullptr) return 0;
  if (FAILED(file->Open(path, kFileRead, false))) return 0;
  file->Close();
  return 1;
}

int CanCreateFile(const char* path) {
  std::unique_ptr<FileObject> file = CreateFileObject(FileObject::kDiskFile);
  if (!file || path == nullptr) return 0;
  // Has to be known before the open below, which may create the file; only a file made by this
  // test is deleted again.
  const bool existed = CanOpenFile(path) != 0;
  if (FAILED(file->Open(path, existed ? kOpenExisting : kOpenNew, false))) return 0;
  file->Close();
  if (!existed) file->Delete(path);
  return 1;
}

HRESULT MakeTempFileName(CRefString& out, const char* extension, const char* folder) {
  out.Empty();
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    tempNameCounter = (tempNameCounter + 1) % 100;
    CRefString base;
    if (folder != nullptr) {
      // Joined without a separator, so folder must bring its own trailing one.
      base = folder;
      base += "kest_temp.kv";
    } else {
      std::unique_ptr<FileObject> file = CreateFileObject(FileObject::kDiskFile);
      char name[MAX_PATH] = {};
      if (file && file->MakeTempFileName("ENC", name)) {
        // Only the name is wanted as a stem.
        file->Delete(name);
        base = name;
      }
    }
    LocalTimeRecord now = {};
    GetLocalTimeRecord(&now);
    const unsigned long number =
        now.seconds + 60ul * (now.minutes + 6ul * (now.hours + 24ul * tempNameCounter));
    ++tempNameCounter;

    const int dot = base.FindLast('.');
    CRefString stem = dot >= 0 ? base.Left(dot) : base;
    CRefString suffix = dot >= 0 ? base.Substring(dot) : CRefString();
    if (extension != nullptr) suffix = extension;
    // The number goes before the suffix: stem "kest_temp", number 255 and suffix ".kv" give
    // "kest_tempFF.kv". A caller's extension needs its own dot.
    out.Format("%s%lX%s", stem.c_str(), number, suffix.c_str());
    if (CanCreateFile(out.c_str())) return S_OK;
    out.Empty();
  }
  // An empty out, not the result code, tells that all tries failed.
  return S_OK;
}

}  // namespace editor
