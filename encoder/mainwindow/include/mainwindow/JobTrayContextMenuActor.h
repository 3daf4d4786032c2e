#pragma once
// "JobTrayContextMenuActor": the job grid's right-click menu. Before it
// opens its items are enabled by the state of the job under the mouse (or,
// without one, by the queue); a chosen item goes to the "Main" manager with
// the mouse position.
//
// Item roles: "EncodeJob", "StopJob", "NewJob", "OpenJob", "Close", "Save",
// "SaveAs", "Duplicate".
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/TrayContextMenuActor.h"

class JobTrayContextMenuActor final : public TrayContextMenuActor {
 public:
  JobTrayContextMenuActor();

 protected:
  void Opening() override;
  void Chosen(const std::string& role) override;

 private:
  IKestrinJobMenuClient* Client() const { return ClientAs<IKestrinJobMenuClient>(); }
};
