#pragma once
// Whether a path can be opened or created, and fresh temporary media-file
// names: the base name with a number from the time of day and a process-wide
// counter before its extension, tried until one can be created.
#include <windows.h>

#include "media/RefString.h"

namespace editor {

// 1 when the path opens for reading, else 0.
int CanOpenFile(const char* path);
// 1 when the path opens for writing; a file that did not exist before is
// removed again.
int CanCreateFile(const char* path);
// `folder` + "kest_temp<n>.kv" (or the system's temporary "ENC" name without
// a folder), `extension` (with its dot) replacing the base's. Twenty tries;
// `out` stays empty when none could be created. Always S_OK.
HRESULT MakeTempFileName(CRefString& out, const char* extension, const char* folder);

}  // namespace editor
