#include "CallRecord.h"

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
