#pragma once
// What the server manager tests stand on, beside the audience bench's SDK,
// site, actors, beeps and message boxes: the recording server product at the
// site, a preferences stand-in naming a server folder in the temporary
// folder, and the user's choices in lists and toggles as actors report them.
#include <string>
#include <vector>

#include "AudienceBench.h"
#include "RecordingMenu.h"
#include "RecordingServerProduct.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ShowingWindowManagerFace.h"

namespace servertest {

// Answers the server folder for "servers" of "paths" and nothing else.
class FolderPreferences final : public MultiInterfaceObject<IKestrinPreferences> {
 public:
  std::string folder;
  HRESULT STDMETHODCALLTYPE Load(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetString(const char* section, const char* key, std::string* value) override {
    if (std::string(section) != "paths" || std::string(key) != "servers") return E_FAIL;
    *value = folder;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetString(const char*, const char*, const char*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetInt(const char*, const char*, long*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetInt(const char*, const char*, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetBool(const char*, const char*, BOOL*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetBool(const char*, const char*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFloat(const char*, const char*, float*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetFloat(const char*, const char*, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetText(const char*, const char*, ITextObject**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetText(const char*, const char*, ITextObject*) override { return E_NOTIMPL; }
};

class Bench : public audiencetest::Bench {
 protected:
  Bench();
  ~Bench() override;

  // The form's roles and the advanced dialogs'.
  static std::vector<const char*> FormRoles();
  // Attaches a recording actor for each role to a manager of a window.
  using audiencetest::Bench::Attach;
  void Choose(IKestrinDropListActorClient* manager, const char* role, long index);
  void Toggle(IKestrinCheckBoxActorClient* manager, const char* role, bool on);
  // A template file of the server folder, written through the SDK from the
  // settings (strings, and numbers where the value starts with '#').
  void WriteTemplate(const std::string& file, std::initializer_list<std::pair<const char*, const char*>> settings);
  // The ".ctsd" files of the server folder.
  std::vector<std::string> TemplateFiles() const;

  testsupport::FakeRef<RecordingServerProduct> servers_;
  testsupport::FakeRef<FolderPreferences> preferences_;
  std::string serverFolder_;
};

}  // namespace servertest
