#pragma once
// The editor's modal dialogs over the main dialog, each with a small UI-logic
// network of its own, built when it opens and torn down when it ends.
#include <windows.h>

#include "app/AppEndUnderWay.h"
#include "app/Propagation.h"
#include "qvgui/QVDialog.h"

class App;

// Title, author, copyright, keywords, description and content rating;
// written back to the document only on OK after a change.
void RunClipInfoDialog(App& app);
// The product's name and version, with a button for the Copyrights dialog.
void RunAboutDialog(App& app);
// How "Play Selection" prepares its preview.
void RunPreferencesDialog(App& app);
// What the open file holds, with a copy of it all to the clipboard.
void RunStreamInfoDialog(App& app);

// Runs a modal dialog between two propagation batches, as a question of
// the end's owner.
inline INT_PTR DoModalBetweenBatches(AppEndUnderWay& endOwner, CQVDialog& dialog) {
  return BetweenBatches([&] {
    AppEndUnderWay::Question asking(endOwner, L"A dialog of the editor is open.");
    return dialog.DoModal();
  });
}
