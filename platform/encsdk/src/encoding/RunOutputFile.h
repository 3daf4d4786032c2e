#pragma once
// The file a run leaves at a file destination: a media file of the maker's
// format with one stream per stream of the profile's audiences (video at
// the input's frame rate and picture size, audio in 100 ms packets, each
// sized by its stream's bitrate), as long as the input lasts. It is written
// beside the destination and takes its place only once whole.
#include <windows.h>

#include <string>

#include "jobmodel/MediaProfileFace.h"

// `job` is the run's job (its input gives duration, rate and picture);
// `fallbackMs` is the length when the input gives none (a capture). S_OK once
// the file is in place. A write that fails (a full disk, the system's error),
// or that `stop` (set) ends, leaves the destination as it was, or no file
// where there was none, and nothing beside it: E_ABORT for a stop. A read-only
// destination is refused before anything is written (access denied). A
// finished file that cannot take the destination's place stays beside it,
// named in `kept`, with the system's error.
HRESULT WriteRunOutputFile(const char* path, ITypedPropertyBag* job, IKVMediaProfile* profile, ULONG fallbackMs,
                           HANDLE stop, std::string& kept);
