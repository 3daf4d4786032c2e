#pragma once
// The base of the trays' right-click menus: the actor finds the "Main"
// manager and the preferences when it is sited, is attached to the menu's
// items, keeps each under its "role" (one of the roles it is made with),
// registers with the host's context-menu service while items are attached,
// and keeps the screen point of the last right-button event, where the
// menu's commands act.
#include <map>
#include <string>
#include <vector>

#include "interfaces/Component.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Events.h"
#include "kestrin/KestrinPreferences.h"
#include "startup/ActorBase.h"

class TrayContextMenuActor : public ActorWith<IContextMenuHandler, IActivateListener, IMenuListener> {
 public:
  // Finds "Main" and takes the manager's client face (`clientIid`) and the
  // preferences; any failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown*, const MouseEvent* event) override { return Record(event); }
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown*, const MouseEvent* event) override { return Record(event); }
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown*, const MouseEvent* event) override { return Record(event); }
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown*, const MouseEvent* event) override { return Record(event); }
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown*, const MouseEvent* event) override { return Record(event); }

  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown*) override;
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

  POINT LastPosition() const { return position_; }
  // Whether the item of the role is attached and enabled.
  bool IsItemEnabled(const char* role) const;

 protected:
  TrayContextMenuActor(REFIID clientIid, std::vector<std::string> roles)
      : clientIid_(clientIid), roles_(std::move(roles)) {}
  void STDMETHODCALLTYPE Shutdown() override;

  // The menu is about to open / an item of one of the roles was chosen.
  virtual void Opening() = 0;
  virtual void Chosen(const std::string& role) = 0;

  // Nothing for a role without an attached item.
  void Enable(const char* role, bool enabled);
  // The manager's client face, or null before the site is set.
  template <class Client>
  Client* ClientAs() const {
    return static_cast<Client*>(client_.Get());
  }

 private:
  HRESULT Record(const MouseEvent* event);

  const IID clientIid_;
  std::vector<std::string> roles_;
  InterfacePtr<IUnknown> client_;  // the face clientIid_ names
  InterfacePtr<IKestrinPreferences> preferences_;
  std::map<std::string, InterfacePtr<IOstrelComponent>> items_;
  InterfacePtr<IContextMenuService> menuService_;
  long connections_ = 0;
  POINT position_{};
};
