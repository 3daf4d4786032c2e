/*
 * Sets and runs the commands of the output list's right-click menu. Opening allows adding when no
 * more than one job is selected and that selection is not encoding, then decides Edit and Remove
 * from the row under the last right-click. Chosen sends the add commands without a position and
 * the row commands with the point of the click.
 */
#include "mainwindow/OutputTrayContextMenuActor.h"

OutputTrayContextMenuActor::OutputTrayContextMenuActor()
    : TrayContextMenuActor(IID_IKestrinOutputMenuClient,
                           {"AddOutputFile", "AddOutputServer", "EditOutput", "RemoveOutput"}) {}

void OutputTrayContextMenuActor::Opening() {
  auto* client = Client();
  if (!client) return;
  const bool encodingSelected = client->IsEncodingSelected() != 0;
  const bool canAdd = !client->SeveralJobsSelected() && !encodingSelected;
  Enable("AddOutputFile", canAdd);
  Enable("AddOutputServer", canAdd);
  const POINT at = LastPosition();
  LONG row = -1;
  // Edit and Remove need a row, so a click on the empty part of the list turns both off, whatever
  // the encode state.
  if (!client->OutputRowAtPoint(at.x, at.y, &row)) {
    Enable("EditOutput", false);
    Enable("RemoveOutput", false);
  } else if (encodingSelected) {
    // Only a server's settings can change during a run.
    Enable("RemoveOutput", false);
    Enable("EditOutput", client->IsServerDestination(row) != 0);
  } else {
    Enable("EditOutput", true);
    Enable("RemoveOutput", true);
  }
}

void OutputTrayContextMenuActor::Chosen(const std::string& role) {
  auto* client = Client();
  if (!client) return;
  const POINT at = LastPosition();
  if (role == "AddOutputFile") client->AddFileOutput();
  if (role == "AddOutputServer") client->AddServerOutput();
  if (role == "EditOutput") client->EditOutput(at.x, at.y);
  if (role == "RemoveOutput") client->RemoveOutput(at.x, at.y);
}
