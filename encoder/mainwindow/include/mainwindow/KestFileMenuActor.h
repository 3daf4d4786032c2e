#pragma once
// "KestFileMenuActor": the File menu's items call the "Main" manager's
// file-menu face: new, open, close, save and exit; save as runs the
// manager's menu command of that name.
//
// Item roles: "NewJob", "OpenJob", "CloseJob", "SaveJob", "SaveAsJob",
// "Exit". The component whose <actors> lists it (the menu bar) is no item.
#include <array>
#include <string>

#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/WindowManager.h"
#include "mainwindow/MainWindowClientFaces.h"
#include "startup/ActorBase.h"
#include "startup/ListingComponent.h"

struct IKestrinFileMenuActor : IUnknown {};
OSTREL_INTERFACE_ID(IKestrinFileMenuActor, IID_IKestrinFileMenuActor);

class KestFileMenuActor final : public ActorWith<IActivateListener, IKestrinFileMenuActor> {
 public:
  static constexpr std::array<const char*, 6> kRoles = {"NewJob", "OpenJob", "CloseJob",
                                                        "SaveJob", "SaveAsJob", "Exit"};

  // Finds "Main", registers as "FileMenuActor", takes its file-menu face and
  // the preferences; the first failing step's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  // An item of another role is logged and ignored.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  int SlotOf(const std::string& role) const;

  std::array<InterfacePtr<IOstrelComponent>, kRoles.size()> items_;
  long connections_ = 0;
  ListingComponent listing_;
  InterfacePtr<IKestrinWindowManager> manager_;
  InterfacePtr<IKestrinFileMenuClient> client_;
  InterfacePtr<IKestrinPreferences> preferences_;
};
