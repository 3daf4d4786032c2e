#pragma once
// Small host services for tests: the image service and cursor table with
// fixed names, a cursor service (also the host-services object it is a face
// of) and component lists and directory that record what they receive.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentList.h"
#include "interfaces/Cursor.h"
#include "interfaces/HostServices.h"
#include "interfaces/ImageServiceFace.h"

namespace testsupport {

// Looks names up in a fixed table; unknown names fail.
template <class Interface>
class FakeNameTable final : public MultiInterfaceObject<Interface> {
 public:
  explicit FakeNameTable(std::map<std::string, long> ids) : ids_(std::move(ids)) {}
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Lookup(const char* name, long* id) override {
    if (!name || !id) return E_INVALIDARG;
    const auto found = ids_.find(name);
    if (found == ids_.end()) return E_FAIL;
    *id = found->second;
    return S_OK;
  }

 private:
  std::map<std::string, long> ids_;
};

using FakeImageService = FakeNameTable<IImageService>;
using FakeCursorTable = FakeNameTable<ICursorTable>;

// Records the cursor calls as "override <id>" or "hover <id>".
class FakeCursorService final : public MultiInterfaceObject<IHostServices, ICursorService> {
 public:
  HRESULT STDMETHODCALLTYPE SetOverrideCursor(long cursorId) override;
  HRESULT STDMETHODCALLTYPE GetCursorPos(POINT* screenPoint) override;
  HRESULT STDMETHODCALLTYPE SetHoverCursor(long cursorId) override;

  std::vector<std::string> calls;
};

// Records "dispose", "discard" and "object" with what it receives.
class FakeComponentList final : public MultiInterfaceObject<IComponentList> {
 public:
  HRESULT STDMETHODCALLTYPE Dispose(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE Discard(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown* object) override;

  std::vector<std::pair<std::string, IUnknown*>> received;
};

// Maps key objects to objects; an unknown key fails.
class FakeComponentDirectory final : public MultiInterfaceObject<IComponentDirectory> {
 public:
  void Map(IUnknown* key, IUnknown* object);
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Lookup(IUnknown* key, IUnknown** object) override;

 private:
  std::vector<std::pair<IUnknown*, InterfacePtr<IUnknown>>> entries_;
};

}  // namespace testsupport
