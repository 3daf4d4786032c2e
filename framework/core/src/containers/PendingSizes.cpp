/*
 * Holds back size changes, at most one for each child, until ApplyAll carries them out; every
 * entry keeps its child alive meanwhile.
 */
#include "core/containers/PendingSizes.h"

#include <utility>

#include "core/com/FaceOf.h"
#include "interfaces/Component.h"

void PendingSizes::Set(IUnknown* child, SIZE size) {
  auto identity = FaceOf<IUnknown>(child);
  if (!identity.IsSet()) return;
  Entry entry{identity, size};
  // Insert leaves an existing key alone, so a repeated request is written over the old one and the
  // latest size wins.
  if (!entries_.Insert({identity.Get(), entry}).second) *entries_.Find(identity.Get()) = std::move(entry);
}

void PendingSizes::Drop(IUnknown* child) {
  auto identity = FaceOf<IUnknown>(child);
  if (identity.IsSet()) entries_.Erase(identity.Get());
}

void PendingSizes::ApplyAll() {
  SortedPairVector<IUnknown*, Entry> pending;
  // Emptied first, so that requests made during SetSize can't disturb the loop and wait for the
  // next call.
  std::swap(pending, entries_);
  for (const auto& [key, entry] : pending) {
    auto component = FaceOf<IOstrelComponent>(entry.child.Get());
    if (component.IsSet()) component->SetSize(entry.size);
  }
}
