/*
 * Gives the cursor and component services just enough behaviour for tests: calls are recorded in
 * order and succeed, and the directory answers from the pairs it was given.
 */
#include "FakeHostLookups.h"

namespace testsupport {

HRESULT FakeCursorService::SetOverrideCursor(long cursorId) {
  calls.push_back("override " + std::to_string(cursorId));
  return S_OK;
}

HRESULT FakeCursorService::GetCursorPos(POINT* screenPoint) {
  if (!screenPoint) return E_POINTER;
  *screenPoint = {0, 0};
  return S_OK;
}

HRESULT FakeCursorService::SetHoverCursor(long cursorId) {
  calls.push_back("hover " + std::to_string(cursorId));
  return S_OK;
}

HRESULT FakeComponentList::Dispose(IUnknown* component) {
  // The pointer is recorded without a reference, so it serves for comparing, not for calling.
  received.emplace_back("dispose", component);
  return S_OK;
}

HRESULT FakeComponentList::Discard(IUnknown* component) {
  received.emplace_back("discard", component);
  return S_OK;
}

HRESULT FakeComponentList::DisposeObject(IUnknown* object) {
  received.emplace_back("object", object);
  return S_OK;
}

void FakeComponentDirectory::Map(IUnknown* key, IUnknown* object) {
  // The object is held, the key is not. Lookup scans from the front, so the first entry of a
  // repeated key wins.
  entries_.emplace_back(key, InterfacePtr<IUnknown>(object));
}

HRESULT FakeComponentDirectory::Lookup(IUnknown* key, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const auto& [known, value] : entries_) {
    if (known == key) return value.CopyTo(object);
  }
  return E_FAIL;
}

}  // namespace testsupport
