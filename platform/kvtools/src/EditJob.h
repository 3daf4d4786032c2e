#pragma once
// One write of the media-file object: the source's packets, cut to the
// selection, the appended files after them and the merged texts as their
// own streams, copied (never decoded) into a new file beside the target that
// replaces the target only when it is complete and closed.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ClipInfo.h"
#include "kvtools/KVToolsFaces.h"

namespace kvtools {

struct EditOperation {
  enum Kind { kAppend, kImageMap, kEvents };
  Kind kind;
  std::string path;
};

struct EditRequest {
  std::string source;
  std::string target;
  ClipInfo clip;
  bool cut = false;
  std::uint32_t markIn = 0;
  std::uint32_t markOut = 0;
  std::vector<EditOperation> operations;
  IKVProgressSink* sink = nullptr;
};

// The result code; on failure `error` may say more (which file, which line).
HRESULT RunEdit(const EditRequest& request, std::string& error);

}  // namespace kvtools
