/*
 * Keeps the latest messages in memory for readers and hands each one, as a single line, to the log
 * file. Add feeds both; Copy, Count and Received read only the memory side, under the lock that
 * Clear also takes. Clear empties that side and leaves the file alone.
 */
#include "LogStore.h"

#include <cstdio>

#include "core/text/Dbcs.h"

namespace {

constexpr char kCutMark[] = " [cut]";

void CopyCut(char* field, size_t size, const std::string& text) {
  std::snprintf(field, size, "%s", text.c_str());
}

// One line per message: line breaks inside the text become spaces.
std::string LineOf(const LogEntry& entry) {
  char head[160];
  std::snprintf(head, sizeof head, "%08lx %08lx %d ", static_cast<unsigned long>(entry.thread), entry.logClass,
                entry.area);
  std::string line = head;
  if (!entry.threadName.empty()) line += "[" + entry.threadName + "] ";
  line += entry.source + " " + entry.file + "(" + std::to_string(entry.line) + "): " + entry.text;
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace

std::string LogStore::Kept(const char* text, size_t size) {
  constexpr size_t kField = sizeof(LogRecordView::text) - 1;
  if (size <= kField) return std::string(text, size);
  // The field holds 1023 bytes and a terminator, and the mark takes 6: a 2000-byte text keeps at
  // most 1017 bytes, fewer where the cut would split a double-byte character.
  return std::string(text, WholeCharactersWithin(text, size, kField - (sizeof kCutMark - 1), CP_ACP)) + kCutMark;
}

void LogStore::Add(LogEntry entry) {
  // Built first, because the entry is moved into the store below.
  const std::string line = LineOf(entry);
  {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > kCapacity) entries_.pop_front();
    ++received_;
  }
  // Written outside the store's lock, so readers don't wait for the disk; lines from two threads
  // may therefore land in another order than their entries.
  file_.WriteLine(line);
}

size_t LogStore::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

ULONG LogStore::Received() {
  std::lock_guard<std::mutex> guard(lock_);
  return received_;
}

bool LogStore::Copy(size_t index, LogRecordView& view) {
  std::lock_guard<std::mutex> guard(lock_);
  if (index >= entries_.size()) return false;
  const LogEntry& entry = entries_[index];
  view.thread = entry.thread;
  view.parentThread = entry.parentThread;
  view.logClass = entry.logClass;
  view.area = entry.area;
  view.messageNumber = entry.messageNumber;
  view.line = entry.line;
  CopyCut(view.file, sizeof view.file, entry.file);
  CopyCut(view.source, sizeof view.source, entry.source);
  CopyCut(view.text, sizeof view.text, entry.text);
  CopyCut(view.threadName, sizeof view.threadName, entry.threadName);
  return true;
}

void LogStore::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
  received_ = 0;
}
