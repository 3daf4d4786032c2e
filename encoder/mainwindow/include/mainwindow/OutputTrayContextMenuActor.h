#pragma once
// "OutputTrayContextMenuActor": the output grid's right-click menu. Its
// items add, edit and remove outputs through the "Main" manager; before it
// opens they are enabled by the selection and the output under the mouse.
//
// Item roles: "AddOutputFile", "AddOutputServer", "EditOutput",
// "RemoveOutput".
#include "kestrin/KestrinPreferences.h"
#include "mainwindow/OutputTrayFaces.h"
#include "mainwindow/TrayContextMenuActor.h"

class OutputTrayContextMenuActor final : public TrayContextMenuActor {
 public:
  OutputTrayContextMenuActor();

  // Finds "Main" and the preferences; any failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;
  void Opening() override;
  void Chosen(const std::string& role) override;

 private:
  InterfacePtr<IKestrinOutputMenuClient> client_;
  InterfacePtr<IKestrinPreferences> preferences_;
};
