#pragma once
// A media file's header chunks, from the file header up to the data header,
// read without touching the packets or the index, and the clip chunk that
// this DLL keeps at the end of the file.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClipInfo.h"
#include "media/HeaderChunks.h"
#include "media/MediaProperties.h"

namespace kvtools {

struct HeaderSet {
  std::vector<std::vector<std::uint8_t>> chunks;  // packed, in file order
  editor::CKVProperties properties;
  std::vector<std::uint8_t> propertiesBytes;
  std::vector<std::unique_ptr<editor::CKVMediaProperties>> streams;
  bool multiRate = false;
  ClipInfo clip;

  // KV_E_NOT_FOUND when there is no such file, KV_E_FILE when it cannot be
  // opened (KV_E_IN_USE when another program holds it), KV_E_TOO_LARGE when
  // it or what its headers say of it is larger than the format addresses,
  // KV_E_DAMAGED when its headers are not whole.
  HRESULT Read(const char* path);
};

// Maps the last Win32 error of an open or replace to this DLL's codes.
HRESULT OpenError(DWORD error);

}  // namespace kvtools
