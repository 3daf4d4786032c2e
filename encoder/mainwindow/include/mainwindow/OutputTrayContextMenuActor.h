#pragma once
// "OutputTrayContextMenuActor": the output grid's right-click menu. Its
// items add, edit and remove outputs through the "Main" manager; before it
// opens they are enabled by the selection and the output under the mouse.
//
// Item roles: "AddOutputFile", "AddOutputServer", "EditOutput",
// "RemoveOutput".
#include "mainwindow/OutputTrayFaces.h"
#include "mainwindow/TrayContextMenuActor.h"

class OutputTrayContextMenuActor final : public TrayContextMenuActor {
 public:
  OutputTrayContextMenuActor();

 protected:
  void Opening() override;
  void Chosen(const std::string& role) override;

 private:
  IKestrinOutputMenuClient* Client() const { return ClientAs<IKestrinOutputMenuClient>(); }
};
