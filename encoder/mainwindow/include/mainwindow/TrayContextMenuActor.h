#pragma once
// The base of the trays' right-click menus: the actor is attached to the
// menu's items, keeps each under its "role" (one of the roles it is made
// with), registers with the host's context-menu service while items are
// attached, and keeps the screen point of the last right-button event,
// where the menu's commands act.
#include <map>
#include <string>
#include <vector>

#include "interfaces/Component.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Events.h"
#include "startup/ActorBase.h"

class TrayContextMenuActor : public ActorWith<IContextMenuHandler, IActivateListener, IMenuListener> {
 public:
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
  explicit TrayContextMenuActor(std::vector<std::string> roles) : roles_(std::move(roles)) {}
  void STDMETHODCALLTYPE Shutdown() override;

  // The menu is about to open / an item of one of the roles was chosen.
  virtual void Opening() = 0;
  virtual void Chosen(const std::string& role) = 0;

  // Nothing for a role without an attached item.
  void Enable(const char* role, bool enabled);

 private:
  HRESULT Record(const MouseEvent* event);

  std::vector<std::string> roles_;
  std::map<std::string, InterfacePtr<IOstrelComponent>> items_;
  InterfacePtr<IContextMenuService> menuService_;
  long connections_ = 0;
  POINT position_{};
};
