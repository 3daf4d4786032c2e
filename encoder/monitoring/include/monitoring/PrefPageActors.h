#pragma once
// The preference page actors ("FilePrefActor", "GenPrefActor",
// "LogPrefActor"): each gathers the controls of one page by role and
// registers the page with the window manager its controls name, under its
// own component name. The own face's one operation hands a flag to the
// manager's show operation. The child-control id (IKestrinControlActor's)
// is answered with the actor face, whose two operations add and remove a
// control of the page. "GenPrefActor" fills its job-count list and
// tells the manager's page client of a choice made in it.
//
// Attributes of each control: "role", "manager"; "maxjobs" on
// "MaxSimultaneousJobs" (the items "1" to that number).
#include <map>
#include <span>
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "interfaces/ListItems.h"
#include "kestrin/PreferencesWindowFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

// What the page actors share; `Face` is the actor's own face.
template <class Face, class... Listeners>
class PrefPageActor : public ActorWith<Face, IToggleListener, IActivateListener, ITextListener, Listeners...> {
  using Base = ActorWith<Face, IToggleListener, IActivateListener, ITextListener, Listeners...>;

 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE ShowPage(LONG show) override;

  // The listener faces: the roles are read and nothing else happens.
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activated(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown*) override { return S_OK; }

  // The control bound under a role of the page; null when none is.
  IOstrelComponent* Control(const char* role) const;

 protected:
  PrefPageActor(const char* name, std::span<const char* const> roles) : name_(name), roles_(roles) {}
  void STDMETHODCALLTYPE Shutdown() override;
  // After a control of the page's own was bound, and once registered.
  virtual void OnControlAdded(const std::string&, IUnknown*) {}
  virtual void OnRegistered() {}
  IKestrinWindowManager* Manager() const { return manager_.Get(); }

 private:
  const char* name_;
  std::span<const char* const> roles_;
  std::map<std::string, InterfacePtr<IOstrelComponent>> controls_;
  InterfacePtr<IKestrinWindowManager> manager_;
};

class FilePrefActor final : public PrefPageActor<IKestrinFilePrefActor> {
 public:
  FilePrefActor();
};

class LogPrefActor final : public PrefPageActor<IKestrinLogPrefActor> {
 public:
  LogPrefActor();
};

class GenPrefActor final : public PrefPageActor<IKestrinGenPrefActor, ISelectionListener> {
 public:
  GenPrefActor();

  // A choice in the job-count list goes to the manager's page client.
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;
  void OnControlAdded(const std::string& role, IUnknown* control) override;
  void OnRegistered() override;

 private:
  InterfacePtr<IListItems> items_;
  InterfacePtr<IDropDownList> list_;
  InterfacePtr<IKestrinPrefPageClient> client_;
};
