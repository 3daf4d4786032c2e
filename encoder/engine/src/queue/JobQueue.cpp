/*
 * Keeps the queued jobs in order for a worker that copies the head, runs it and then removes it.
 * Apart from StateOf, the methods here take no lock: the caller holds the mutex.
 */
#include "engine/JobQueue.h"

#include <algorithm>

#include "kestrin/JobRecord.h"

bool JobQueue::Contains(const JobRecord* job) const {
  return std::any_of(entries_.begin(), entries_.end(), [job](const Entry& entry) { return entry.job == job; });
}

std::optional<JobQueue::Entry> JobQueue::Head() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.front();
}

// A job can have several entries, so the serial, not the job, proves that the head is still the
// one examined.
bool JobQueue::RemoveHead(std::uint64_t serial) {
  if (entries_.empty() || entries_.front().serial != serial) return false;
  entries_.pop_front();
  return true;
}

std::vector<JobRecord*> JobQueue::DropAllButHead() {
  std::vector<JobRecord*> dropped;
  while (entries_.size() >= 2) {
    dropped.push_back(entries_.back().job);
    entries_.pop_back();
  }
  return dropped;
}

void JobQueue::Forget(const JobRecord* job) {
  std::erase_if(entries_, [job](const Entry& entry) { return entry.job == job; });
}

// Takes the mutex itself, so a caller already holding it would deadlock.
long JobQueue::StateOf(const JobRecord* job) {
  if (!job) return kJobNew;
  std::lock_guard<std::mutex> guard(mutex_);
  return job->state;
}
