#pragma once
// What the preview's log lines share: the level of its operations and a
// result code as the "0x%08x" of a line takes it.
#include <windows.h>

namespace previewtrace {

inline constexpr int kTrace = 1;

inline unsigned Hex(HRESULT hr) { return static_cast<unsigned>(hr); }

}  // namespace previewtrace
