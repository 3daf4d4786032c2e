/*
 * Keeps one process-wide text of recorded calls, a line per call, behind a single mutex. Writers
 * append to it, and readers get a copy, so no reference to the shared string leaves the lock.
 */
#include "CallRecord.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& Lines() {
  static std::string lines;
  return lines;
}

}  // namespace

void RecordCall(const std::string& line) {
  std::lock_guard<std::mutex> guard(Lock());
  Lines() += line;
  Lines() += '\n';
}

std::string RecordedCalls(bool clear) {
  std::lock_guard<std::mutex> guard(Lock());
  std::string lines = Lines();
  if (clear) Lines().clear();
  return lines;
}

HRESULT CopyRecordedCalls(char* buffer, ULONG* size, LONG clear) {
  if (!size) return E_POINTER;
  const std::string lines = RecordedCalls(false);
  const ULONG needed = static_cast<ULONG>(lines.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    return S_FALSE;
  }
  // needed counts the terminating NUL, which c_str supplies: "Stop\n" takes 6 bytes.
  std::memcpy(buffer, lines.c_str(), needed);
  *size = needed;
  if (clear) RecordedCalls(true);
  return S_OK;
}
