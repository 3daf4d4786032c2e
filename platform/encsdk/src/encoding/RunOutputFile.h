#pragma once
// The file a run leaves at a file destination: a media file of the maker's
// format with one stream per stream of the profile's audiences (video at
// the input's frame rate and picture size, audio in 100 ms packets, each
// sized by its stream's bitrate), as long as the input lasts.
#include <windows.h>

#include "jobmodel/MediaProfileFace.h"

// `job` is the run's job (its input gives duration, rate and picture);
// `fallbackMs` is the length when the input gives none (a capture).
HRESULT WriteRunOutputFile(const char* path, ITypedPropertyBag* job, IKVMediaProfile* profile, ULONG fallbackMs);
