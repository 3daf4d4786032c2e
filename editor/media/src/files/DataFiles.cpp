/*
 * Forwards text to a file object's Write after refusing null arguments.
 */
#include "media/DataFiles.h"

namespace editor {

HRESULT WriteToFile(FileObject* file, const char* text, unsigned length) {
  if (file == nullptr || text == nullptr) return KV_E_NOTHING_TO_FORWARD;
  return file->Write(text, length);
}

}  // namespace editor
