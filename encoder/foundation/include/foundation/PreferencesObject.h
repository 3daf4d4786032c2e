#pragma once
// The preferences of one identity as a reference-counted handle, and the
// object that hands them to other components.
#include <atomic>
#include <memory>
#include <string>

#include "encoder/Preferences.h"
#include "foundation/PreferenceStore.h"
#include "foundation/RefCountedObject.h"

class PreferencesHandle {
 public:
  // The handle owns `store`; it starts with one reference.
  explicit PreferencesHandle(std::unique_ptr<PreferenceStore> store) : store_(std::move(store)) {}
  PreferencesHandle(const PreferencesHandle&) = delete;
  PreferencesHandle& operator=(const PreferencesHandle&) = delete;

  ULONG AddRef() { return ++refs_; }
  ULONG Release();
  PreferenceStore& Store() { return *store_; }

 private:
  ~PreferencesHandle() = default;

  std::atomic<ULONG> refs_{1};
  std::unique_ptr<PreferenceStore> store_;
};

class PreferencesObject final : public RefCountedObject<IKSOPreferences> {
 public:
  // A new object with one reference.
  static HRESULT Create(IKSOPreferences** out);

  HRESULT STDMETHODCALLTYPE OpenShared(const char* company, const char* product, int major, int minor) override;
  HRESULT STDMETHODCALLTYPE OpenUser(const char* company, const char* product, int major, int minor) override;
  HRESULT STDMETHODCALLTYPE OpenCompanyShared(const char* company) override;
  HRESULT STDMETHODCALLTYPE OpenCompanyUser(const char* company) override;
  HRESULT STDMETHODCALLTYPE CreateHandle(PreferencesHandle** handle) override;
  HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** text) override;
  HRESULT STDMETHODCALLTYPE Write(const char* name, const char* text) override;

 private:
  PreferencesObject() = default;

  HRESULT Open(const char* company, const char* product, int major, int minor, bool shared);
  // A store of the kept identity, or null when none can be made.
  std::unique_ptr<RegistryPreferenceStore> MakeStore() const;

  std::string company_;
  std::string product_;
  int major_ = 0;
  int minor_ = 0;
  bool shared_ = false;
  bool opened_ = false;
};
