#pragma once
// "ViewMenuActor": the main window's View menu. Its "Log Option" item opens
// the log viewer ("Log Window" of the item's own layout document), modeless
// and owned by the item's window, after telling the "Main" manager's view
// menu host; once opened, the item shows the viewer again through the "Log"
// manager instead of building a second one. Registers with "Main" as
// "View Menu".
//
// Attributes: "role" of each control ("Log Option" is the one it drives).
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

class ViewMenuActor final : public ActorWith<IActivateListener, IKestrinViewMenuActor> {
 public:
  static constexpr char kName[] = "View Menu";
  static constexpr char kLogOption[] = "Log Option";

  // ISiteInit: registers with "Main" and takes its view menu host; the first
  // failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE EnableLogOption(ULONG flag) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT OpenViewer(IUnknown* item);

  InterfacePtr<IKestrinWindowManager> main_;
  InterfacePtr<IKestrinViewMenuHost> host_;
  InterfacePtr<IOstrelComponent> logOption_;
  InterfacePtr<IUnknown> viewer_;  // the window component it opened
};
