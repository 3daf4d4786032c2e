#pragma once
// The editor's preferences object: the component face of one registry
// preference store, and the enumerator it hands out over a store of its own.
#include <memory>
#include <string>

#include "core/com/AggregatableObject.h"
#include "media/EditorPreferenceFaces.h"
#include "media/EditorPreferenceStore.h"

namespace editor {

class PreferencesObject final : public MultiInterfaceObject<IKSOPreferences, IKSOPreferencesSetup> {
 public:
  // A new object with one reference, not yet initialised.
  static HRESULT Create(IKSOPreferences** out);

  HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** out) override;
  HRESULT STDMETHODCALLTYPE Write(const char* name, IKSOBuffer* value) override;
  HRESULT STDMETHODCALLTYPE Init(const char* company, const char* product, int major, int minor) override;
  HRESULT STDMETHODCALLTYPE InitShared(const char* company) override;
  HRESULT STDMETHODCALLTYPE CreateEnumerator(IKSOPreferenceEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE Reopen(const char* company, const char* product, int major, int minor) override;

 private:
  std::string company_;
  std::string product_;
  int major_ = 0;
  int minor_ = 0;
  std::unique_ptr<RegistryPreferenceStore> store_;
};

class PreferenceEnumerator final : public MultiInterfaceObject<IKSOPreferenceEnumerator> {
 public:
  // A new enumerator owning `store`, with one reference; null when none can be made.
  static IKSOPreferenceEnumerator* Create(std::unique_ptr<RegistryPreferenceStore> store);

  HRESULT STDMETHODCALLTYPE EnterSubkey(const char* name) override { return store_->EnterSubkey(name); }
  HRESULT STDMETHODCALLTYPE LeaveSubkey() override { return store_->LeaveSubkey(); }
  HRESULT STDMETHODCALLTYPE EnumSubkey(DWORD index, IKSOBuffer** out) override { return store_->EnumSubkey(index, out); }
  HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** out) override { return store_->Read(name, out); }

 private:
  std::unique_ptr<RegistryPreferenceStore> store_;
};

}  // namespace editor
