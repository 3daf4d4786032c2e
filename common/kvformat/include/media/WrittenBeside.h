#pragma once
// Writing files the user named without ever leaving one cut short: each is
// written as a new file beside it, and only when all are written are they
// moved over their targets (kvgen's files; the encoder SDK stand-in keeps a
// finished output that cannot take its place, so it writes its own way).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace editor {

// Makes a new file beside each target (MakeFileBeside), gives their paths,
// in the order of `targets`, to `write`, and when it succeeds moves each
// over its target (MoveOver, which refuses a read-only one). A failure of
// `write` is returned as it is, one of the system's as its HRESULT; the new
// files are removed and the targets left as they were. A target moved over
// stays replaced when a later one's move fails: callers refuse a read-only
// target before they write.
HRESULT WriteBesideAndMoveOver(const std::vector<std::string>& targets,
                               const std::function<HRESULT(const std::vector<std::string>& files)>& write);

}  // namespace editor
