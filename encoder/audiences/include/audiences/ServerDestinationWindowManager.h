#pragma once
// The server destination window's manager (CLSID_ServerDestinationWindowManager,
// "ServerDestination" in the manager registry; registered with the product
// as "ServerDestinationWindowManager"): adds a streaming-server destination
// of one of five types to the selected job, or edits one in its place, and
// offers the server templates in its "ServerList" menu.
//
// Roles: those of ServerForm and "ServerDestinationWindow", "ServerFilename",
// "MenuActor" (items "EditTemplates", "AddTemplate" and the sub-menu
// "ServerList"), "cancel", "TemplateBtn". The advanced dialogs are the
// layouts "advancedpushseversettings" and "advancedpullseversettings" of the
// window's layout document; "AdvPushDefaults" and "AdvPullDefault" restore
// their defaults.
#include <string>
#include <vector>

#include "audiences/ServerManagerBase.h"
#include "audiences/ServerWindowFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"

class ServerDestinationWindowManager final
    : public AddFaces<ServerManagerBase, IKestrinServerDestinationWindowManager, IKestrinMenuActorClient> {
 public:
  // The local addresses are looked up once, here.
  ServerDestinationWindowManager();
  explicit ServerDestinationWindowManager(std::vector<std::string> localAddresses);

  // IKestrinWindowManager: the template menu's own actor keeps "MenuActor"
  // until its window goes.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;

  // IKestrinServerDestinationWindowManager
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditDestination(IKVMediaProfile* profile, LONG index, LONG_PTR show) override;
  HRESULT STDMETHODCALLTYPE EnableForm(LONG enabled) override;
  // S_OK while the window is visible, else S_FALSE.
  HRESULT STDMETHODCALLTYPE QueryWindow(LONG_PTR query) override;
  LONG STDMETHODCALLTYPE IsEditing() override { return editing_ ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE AppendTemplateName(const char* name) override;
  // The product renames the item at the position through it.
  HRESULT STDMETHODCALLTYPE InsertTemplateName(const char* name, LONG position) override;
  HRESULT STDMETHODCALLTYPE RemoveTemplateItem(LONG position) override;

  // IKestrinMenuActorClient
  HRESULT STDMETHODCALLTYPE MenuOpening() override;
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

 protected:
  void Attached(const char* role) override;
  void Shown(bool show) override;
  HRESULT Clicked(const char* role) override;
  void Edited(const char* role, const std::string& text) override;
  void TypeChosen(int) override { UpdateOk(); }
  void Toggled(const char*, bool) override {}

 private:
  IKestrinServerDestinations* Servers() const { return static_cast<IKestrinServerDestinations*>(Product()); }
  IKestrinMenuActor* Menu() const;
  void UpdateOk() const;
  // The window for a new destination: defaults and an empty form.
  void ResetForNew();
  HRESULT Accept();
  HRESULT AddDestination() const;
  void Close();
  void AddTemplate();
  void UseTemplate(const char* name);

  bool editing_ = false;
  LONG editIndex_ = -1;
  InterfacePtr<IKVMediaProfile> profile_;
};
