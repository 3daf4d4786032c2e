#pragma once
// One registry key of the editor: the foundation's key, which opens again
// over a key already open, retries a failed open once, and deletes a subkey
// with everything below it.
#include <windows.h>

#include "foundation/RegistryKey.h"

namespace editor {

class CRegistryKey : public RegistryKey {
 public:
  virtual ~CRegistryKey() = default;

  // 0x80040009 without a root or a path; a key already open is closed first.
  HRESULT Open();
  // Deletes the subkey `name` of this open key, depth first: each level is
  // opened to create and enumerate subkeys, emptied of its first subkey
  // until none is left, closed and deleted. A failing delete is retried
  // once; its error as 0x8007xxxx. 0x80040009 when this key is not open.
  HRESULT DeleteKey(const char* name);
};

}  // namespace editor
