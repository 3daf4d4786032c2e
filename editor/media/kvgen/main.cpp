// kvgen: writes a media file, or an old-audio file, from a short description
// (media/KvgenRun.h).
#include "media/KvgenRun.h"

int wmain(int argc, wchar_t** argv) { return editor::RunKvgen(argc, argv); }
