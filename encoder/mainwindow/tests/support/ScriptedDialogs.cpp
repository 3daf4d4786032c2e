/*
 * Turns dialog calls into log strings and runs the save dialog against its destination lookup.
 */
#include "ScriptedDialogs.h"

#include "mainwindow/DisplayTexts.h"

std::string RecordedText(const char* what, ITextObject* text) {
  return std::string(what) + " " + (text ? NarrowText(text) : "(none)");
}

HRESULT ScriptedSaveDialog::Run(long* outcome) {
  calls.push_back("Run");
  if (lookup_.IsSet() && !path.empty()) {
    // The verdict is only logged: a refused path still ends with outcome 1.
    calls.push_back(SUCCEEDED(lookup_->HasFileDestination(path.c_str())) ? "lookup accepts" : "lookup refuses");
  }
  *outcome = path.empty() ? 2 : 1;
  return S_OK;
}
