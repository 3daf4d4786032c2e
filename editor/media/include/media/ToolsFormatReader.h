#pragma once
// The editing-tools DLL's format reader with both its faces, created through
// the tools-DLL table's entry "KSOCreateKVFF2Reader". The DLL is loaded once
// per tools folder and stays loaded: every file opened in the editor reads
// through it several times, and each unload of a DLL that carries its own
// runtime leaves a thread-local slot of the process behind.
#include <windows.h>

#include "kvtools/KVToolsFaces.h"
#include "media/ToolsDll.h"

namespace editor {

class ToolsFormatReader {
 public:
  ToolsFormatReader() = default;
  ToolsFormatReader(const ToolsFormatReader&) = delete;
  ToolsFormatReader& operator=(const ToolsFormatReader&) = delete;
  ~ToolsFormatReader();

  // The entry's or a missing face's failure.
  HRESULT Create();
  // Create, then the file opened for its streams.
  HRESULT OpenStreams(const char* path);
  IKVFF2Reader* Streams() const { return streams_; }
  IKVFF2File* File() const { return file_; }

 private:
  IKVFF2Reader* streams_ = nullptr;
  IKVFF2File* file_ = nullptr;
};

}  // namespace editor
