/*
 * Serializes a job into a memory buffer and later compares a fresh serialization with the stored
 * one to tell whether the job changed. Whatever prevents the comparison counts as a change.
 */
#include "engine/JobSnapshots.h"

#include <cstring>

#include "foundation/ByteBuffer.h"
#include "jobmodel/SettingsFiles.h"

InterfacePtr<IKSOBuffer> TakeJobSnapshot(IKVJob* job) {
  InterfacePtr<ISettingsSerialize> snapshot;
  InterfacePtr<IKSOBuffer> buffer;
  if (!job || FAILED(snapshot.QueryFrom(job)) || FAILED(ByteBuffer::Create(0, buffer.Receive())) ||
      FAILED(snapshot->Write(buffer.Get(), 0))) {
    return InterfacePtr<IKSOBuffer>();
  }
  return buffer;
}

void StoreJobSnapshot(JobRecord& job) {
  // A failed snapshot leaves the earlier one in place.
  if (auto buffer = TakeJobSnapshot(job.sdkJob.Get()); buffer.IsSet()) {
    job.Snapshot() = InterfacePtr<IUnknown>(buffer.Get());
  }
}

bool JobChangedSinceSnapshot(JobRecord& job) {
  InterfacePtr<IKSOBuffer> stored;
  if (!job.Snapshot().IsSet() || FAILED(stored.QueryFrom(job.Snapshot().Get()))) return true;
  InterfacePtr<IKSOBuffer> fresh = TakeJobSnapshot(job.sdkJob.Get());
  // Differing sizes settle the answer, and memcmp then reads equally long buffers.
  if (!fresh.IsSet() || fresh->GetSize() != stored->GetSize()) return true;
  // Two empty buffers are equal; memcmp is not called on them, as their pointers may be null.
  return fresh->GetSize() != 0 && std::memcmp(fresh->GetBuffer(), stored->GetBuffer(), fresh->GetSize()) != 0;
}
