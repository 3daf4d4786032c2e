/*
 * Keeps text entries behind one mutex, so that doubles called on several threads and the test
 * reading them can share a list.
 */
#pragma once
// What the recording doubles heard, in order, from any thread.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class Journal {
 public:
  void Add(std::string entry) {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.push_back(std::move(entry));
  }
  // Returns a copy, which the caller can walk without the lock while others add.
  std::vector<std::string> Entries() {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_;
  }
  // Compares whole entries: "pre.SetMode 1" does not count "pre.SetMode 12".
  size_t Count(const std::string& entry) {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<size_t>(std::count(entries_.begin(), entries_.end(), entry));
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
  }

 private:
  std::mutex lock_;
  std::vector<std::string> entries_;
};
