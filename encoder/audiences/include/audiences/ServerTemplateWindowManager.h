#pragma once
// The server template window's manager (CLSID_ServerTemplateWindowManager,
// "ServerTemplate" in the manager registry; registered with the product as
// "ServerTemplateWindowManager"): owns the server templates of the server
// definition folder (preference "servers" of "paths"), one ".ctsd" file
// each, named after the template. The form edits a working copy of the
// current template; Apply and OK write the files, Cancel and closing go back
// to the stored ones. The product reaches the templates by name through it.
//
// Roles: those of ServerForm and "ServerTemplateWindow", "TemplateList" (a
// list box), "ApplyBtn", "CancelBtn", "AddTemplate", "RemoveTemplate". The
// advanced dialogs are the layouts "advancedpushsevertemplatesettings" and
// "advancedpullsevertemplatesettings"; "AdvPushDefaults" and
// "AdvPullDefaults" restore their defaults.
#include <string>
#include <vector>

#include "audiences/ServerManagerBase.h"
#include "audiences/ServerWindowFaces.h"
#include "jobmodel/SettingsFileList.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ProductFaces.h"

class ServerTemplateWindowManager final
    : public AddFaces<ServerManagerBase, IKestrinServerTemplateWindowManager, IKestrinListboxActorClient> {
 public:
  ServerTemplateWindowManager();
  explicit ServerTemplateWindowManager(std::vector<std::string> localAddresses);

  // IKestrinServerTemplateWindowManager
  HRESULT STDMETHODCALLTYPE Reserved3(LONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) override;
  HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) override;
  LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) override;

  // IKestrinListboxActorClient: a template chosen in "TemplateList".
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override;
  using ServerManagerBase::SelectionChanged;

  // What the list holds, for the window's own checks.
  size_t Count() const { return templates_.size(); }
  std::string NameAt(size_t index) const;
  std::string PathAt(size_t index) const { return index < templates_.size() ? templates_[index].path : ""; }
  bool ChangedAt(size_t index) const { return index < templates_.size() && templates_[index].changed; }
  int Current() const { return current_; }
  const std::string& Folder() const { return folder_; }

 protected:
  HRESULT Sited() override;
  void Attached(const char* role) override;
  void Shown(bool show) override;
  HRESULT Clicked(const char* role) override;
  void Edited(const char* role, const std::string& text) override;
  void TypeChosen(int type) override;
  void Toggled(const char* role, bool on) override;
  void Chosen(const char* role, long index) override;
  void AdvancedAccepted() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  struct Template {
    InterfacePtr<ITypedPropertyBag> stored;   // as last loaded or saved
    InterfacePtr<ITypedPropertyBag> working;  // what the form edits
    std::string path;
    std::string oldPath;  // the file before a rename, until it is applied
    bool renamed = false;
    bool changed = false;
    bool isNew = false;  // added here and never applied: no file of its own
  };
  struct Removed {
    size_t index;
    Template entry;
  };

  IKestrinServerTemplates* Templates() const { return static_cast<IKestrinServerTemplates*>(Product()); }
  Template* CurrentTemplate() { return current_ >= 0 ? &templates_[current_] : nullptr; }

  void LoadFolder();
  void ReportUnreadFiles(ISettingsFileList* list) const;
  // A working object made from the stored one's own settings.
  InterfacePtr<ITypedPropertyBag> WorkingOf(ITypedPropertyBag* stored) const;
  InterfacePtr<ITypedPropertyBag> MadeFrom(ITypedPropertyBag* settings) const;
  // Writes through `write` into the current working object and the settings
  // it keeps, then marks the change.
  template <class Write>
  void Store(Write write);
  void Append(Template entry, const std::string& name);
  // The folder, made again when it went missing.
  std::string EnsureFolder();
  // A free file path for the name: no file and no other template holds it.
  std::string FileFor(const std::string& name, int self);
  bool PathTaken(const std::string& path, int self) const;
  void UpdateChanged(size_t index);
  void Select(int index);
  void ShowCurrent();
  HRESULT Apply(size_t index);
  void DeleteRemoved();
  bool RefusedRange(size_t index) const;
  void AddOrDuplicate();
  void RemoveCurrent();
  void Discard();
  // Makes the product's template names those of the list again.
  void AnnounceAll();
  // The list box shows the list again.
  void RefillList();

  InterfacePtr<IKestrinPreferences> preferences_;
  std::string folder_ = ".\\";
  std::vector<Template> templates_;
  std::vector<Removed> removed_;
  int current_ = -1;
  size_t announced_ = 0;  // names the product holds
  size_t listItems_ = 0;  // items of the list box
  bool initialised_ = false;
};
