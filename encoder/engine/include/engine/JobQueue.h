#pragma once
// The encoding queue: the jobs to encode, oldest first, each entry marked so
// the worker removes exactly the entry it examined. A job queued twice has
// two entries. The job-list mutex guards the entries and the states of
// queued jobs; the job-queue counter holds one count per request.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/SignalCounter.h"

struct JobRecord;

class JobQueue {
 public:
  struct Entry {
    std::uint64_t serial;
    JobRecord* job;
  };

  // The job-list mutex; every operation below needs it held.
  std::mutex& Mutex() { return mutex_; }
  SignalCounter& Counter() { return counter_; }
  // A job's state, read under the mutex (not held by the caller); a new
  // job's for none.
  long StateOf(const JobRecord* job);

  void Append(JobRecord* job) { entries_.push_back({++lastSerial_, job}); }
  bool Contains(const JobRecord* job) const;
  std::optional<Entry> Head() const;
  // Removes the head when it is still that entry.
  bool RemoveHead(std::uint64_t serial);
  // Removes every entry but the head, from the tail on; the removed jobs.
  std::vector<JobRecord*> DropAllButHead();
  // Forgets every entry of the job (its removal from the job list).
  void Forget(const JobRecord* job);
  size_t Size() const { return entries_.size(); }

 private:
  std::mutex mutex_;
  SignalCounter counter_;
  std::deque<Entry> entries_;
  std::uint64_t lastSerial_ = 0;
};
