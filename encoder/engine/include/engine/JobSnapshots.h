#pragma once
// A job's saved snapshot: its settings as the SDK wrote them when it was
// last opened, saved or run. A job changed when a fresh snapshot differs
// from it in size or in any byte, or when it has none.
#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"
#include "kestrin/JobRecord.h"

// A fresh snapshot of the SDK job's settings; null when it gives none.
InterfacePtr<IKSOBuffer> TakeJobSnapshot(IKVJob* job);
// Replaces the record's snapshot by a fresh one (kept as it was when the
// job gives none).
void StoreJobSnapshot(JobRecord& job);
bool JobChangedSinceSnapshot(JobRecord& job);
