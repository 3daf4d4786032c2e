#pragma once
// The editor's small data files stand on the foundation's file objects
// (CreateFileObject kind 0, a descriptor-based file: truncation opens the file
// to itself first; ReadIntoBuffer reads a whole small file into a buffer).
#include <windows.h>

#include "foundation/FileObject.h"

namespace editor {

inline constexpr HRESULT KV_E_NOTHING_TO_FORWARD = static_cast<HRESULT>(0x80040082L);

// Writes `length` bytes of `text`: the bytes written, or
// KV_E_NOTHING_TO_FORWARD without a file or a text.
HRESULT WriteToFile(FileObject* file, const char* text, unsigned length);

}  // namespace editor
