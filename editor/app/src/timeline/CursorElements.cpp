/*
 * Holds cursors and decides which one the pointer shows. The selector takes its linked cursor,
 * then its own, then the system default. PointerItem links the selector to a collection entry
 * indexed by the hover value, so the hovered zone determines the cursor.
 */
#include "app/CursorElements.h"

#include <new>

void CursorHolder::Set(CQVCursor* cursor) {
  cursor_.reset(cursor);
  SetDirty(1);
  Notify();
}

template <typename Load>
bool CursorHolder::LoadWith(Load load) {
  std::unique_ptr<CQVCursor> cursor(new (std::nothrow) CQVCursor);
  if (cursor && !load(*cursor)) cursor.reset();
  // A failed load still replaces the former cursor, with null, and listeners are notified.
  Set(cursor.release());
  return GetValue() != nullptr;
}

bool CursorHolder::LoadA(UINT id) {
  return LoadWith([id](CQVCursor& cursor) { return cursor.LoadProgramCursor(id) != FALSE; });
}

bool CursorHolder::LoadB(int number) {
  return LoadWith([number](CQVCursor& cursor) { return cursor.LoadStandard(number) != FALSE; });
}

void IndexedCursor::SetCollection(CursorCollection* collection) {
  // Done while collection_ still names the old collection, whose changes should no longer arrive
  // here.
  Disconnect(collection_);
  collection_ = collection;
  if (collection_) Connect(collection_);
  SetDirty(1);
  Notify();
}

CQVCursor* IndexedCursor::GetValue() const {
  CCursorValue* entry = collection_ ? collection_->GetAt(index.GetValue()) : nullptr;
  return entry ? entry->GetValue() : nullptr;
}

void CursorSelector::OnUpdate() {
  // While inactive, the cursor last set is left alone.
  if (!active.GetValue()) return;
  CQVCursor* cursor = linked.GetValue();
  if (!cursor) cursor = own.GetValue();
  if (cursor) {
    CQVSystemInfo::SetCursor(*cursor);
  } else {
    CQVSystemInfo::SetDefaultCursor();
  }
}

PointerItem::PointerItem(int number) : number_(number) {
  indexed_.index.PointAt(&hover_);
  indexed_.SetCollection(&cursors_);
  selector_.linked.PointAt(&indexed_);
}

void PointerItem::Tell(int zone) {
  zone_.SetValue(zone);
  // For item 3, zone 5 stores 5 and 3; zone -1, meaning none, stores -1 in both.
  item_.SetValue(zone == -1 ? -1 : number_);
}
