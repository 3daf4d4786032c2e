#pragma once
// A job's snapshots: its settings as the SDK wrote them when it was last
// opened or saved, and as its last run encoded them. A job changed since
// one of them when a fresh snapshot differs from it in size or in any byte,
// or when it has none.
#include <functional>

#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"
#include "kestrin/JobRecord.h"

// A fresh snapshot of the SDK job's settings; null when it gives none.
InterfacePtr<IKSOBuffer> TakeJobSnapshot(IKVJob* job);
// Whether the job changed since `snapshot`, one of TakeJobSnapshot's.
bool JobChangedSince(JobRecord& job, const InterfacePtr<IUnknown>& snapshot);

// The saved snapshot, on the GUI thread only: the user's edits are made
// there, so none can land between a comparison and a store.
// Replaces the record's saved snapshot by a fresh one (kept as it was when
// the job gives none); after an open or a save.
void StoreJobSnapshot(JobRecord& job);
// Whether closing the job would lose work.
bool JobChangedSinceSnapshot(JobRecord& job);
// Runs `change`, what a run does to its job for itself (the audio group
// around the encode): no change of the user's, so a job unchanged since it
// was opened or saved, or since its run, stays unchanged, and one changed
// stays changed.
void ChangeForTheRun(JobRecord& job, const std::function<void()>& change);

// The settings a run encoded: stored by the worker as it hands the job to
// the encode, so that an edit made while the run goes on or ends is a
// change since it; compared on the GUI thread.
void StoreRunSnapshot(JobRecord& job);
bool JobChangedSinceRun(JobRecord& job);
