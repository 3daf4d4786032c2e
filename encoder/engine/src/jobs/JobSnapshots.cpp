/*
 * Serializes a job's settings into a byte buffer and compares a fresh serialization with a stored
 * one to tell whether the job has changed. Each job record offers two slots, Snapshot() and
 * RunSnapshot(), and the run slot is reached here only while runSnapshotLock is held.
 */
#include "engine/JobSnapshots.h"

#include <cstring>
#include <mutex>

#include "foundation/ByteBuffer.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// The worker stores a job's run snapshot while the GUI thread compares it.
// The saved snapshot is only ever taken and compared on the GUI thread.
std::mutex runSnapshotLock;

// When the job cannot be serialized, the slot keeps its earlier snapshot.
void Store(IKVJob* job, InterfacePtr<IUnknown>& slot) {
  if (auto buffer = TakeJobSnapshot(job); buffer.IsSet()) slot = InterfacePtr<IUnknown>(buffer.Get());
}

// Whatever cannot be compared counts as changed: an empty slot, a failed serialization or a
// different size. Equal sizes keep memcmp inside both buffers, and two empty buffers count as
// unchanged.
bool ChangedSince(IKVJob* job, const InterfacePtr<IUnknown>& slot) {
  InterfacePtr<IKSOBuffer> stored;
  if (!slot.IsSet() || FAILED(stored.QueryFrom(slot.Get()))) return true;
  InterfacePtr<IKSOBuffer> fresh = TakeJobSnapshot(job);
  if (!fresh.IsSet() || fresh->GetSize() != stored->GetSize()) return true;
  return fresh->GetSize() != 0 && std::memcmp(fresh->GetBuffer(), stored->GetBuffer(), fresh->GetSize()) != 0;
}

}  // namespace

InterfacePtr<IKSOBuffer> TakeJobSnapshot(IKVJob* job) {
  InterfacePtr<ISettingsSerialize> snapshot;
  InterfacePtr<IKSOBuffer> buffer;
  if (!job || FAILED(snapshot.QueryFrom(job)) || FAILED(ByteBuffer::Create(0, buffer.Receive())) ||
      FAILED(snapshot->Write(buffer.Get(), 0))) {
    // The buffer may already be partly written when Write fails, so an unset pointer is returned
    // in its place.
    return InterfacePtr<IKSOBuffer>();
  }
  return buffer;
}

void StoreJobSnapshot(JobRecord& job) { Store(job.sdkJob.Get(), job.Snapshot()); }

bool JobChangedSince(JobRecord& job, const InterfacePtr<IUnknown>& snapshot) {
  return ChangedSince(job.sdkJob.Get(), snapshot);
}

bool JobChangedSinceSnapshot(JobRecord& job) { return ChangedSince(job.sdkJob.Get(), job.Snapshot()); }

// Both comparisons must come before change(), since afterwards the job would differ from both
// slots. A slot is renewed only if the job matched it before, so an earlier unsaved edit still
// shows as a change.
void ChangeForTheRun(JobRecord& job, const std::function<void()>& change) {
  const bool unsaved = ChangedSince(job.sdkJob.Get(), job.Snapshot());
  const bool changedSinceRun = JobChangedSinceRun(job);
  change();
  if (!unsaved) Store(job.sdkJob.Get(), job.Snapshot());
  if (!changedSinceRun) StoreRunSnapshot(job);
}

void StoreRunSnapshot(JobRecord& job) {
  std::lock_guard<std::mutex> hold(runSnapshotLock);
  Store(job.sdkJob.Get(), job.RunSnapshot());
}

bool JobChangedSinceRun(JobRecord& job) {
  std::lock_guard<std::mutex> hold(runSnapshotLock);
  return ChangedSince(job.sdkJob.Get(), job.RunSnapshot());
}
