/*
 * Gives SlotRecordingManager its COM identity: one pointer answers IUnknown and the ids it was
 * built with, and the last Release deletes the object.
 */
#include "RecordingDoubles.h"

HRESULT SlotRecordingManager::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  bool answered = IsEqualIID(iid, IID_IUnknown);
  for (const GUID& id : answers_) answered = answered || IsEqualIID(iid, id);
  if (!answered) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<ISlotRecorder*>(this);
  AddRef();
  return S_OK;
}

ULONG SlotRecordingManager::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}
