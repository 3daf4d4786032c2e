/*
 * Stands in for modal dialogs without opening a window: a test sets the answer, the calling code
 * configures and runs the object, and the test then reads the strings it gathered. For both file
 * dialogs a single public member decides the outcome, 2 when it is empty and 1 otherwise. Each
 * file dialog logs its setup and its Run in one vector, so a test can check their order as well as
 * their values. No method here clears that log, so an object run twice holds the entries of both
 * runs.
 */
#pragma once
// The dialogs the main window manager runs, for tests: the open-file and
// save-file components record how they were set up ("title Save Job As",
// "folder C:\jobs", "multi 1", ...) and answer the paths a test gives
// (none: cancelled); the save dialog asks the destination lookup it was
// handed about its path when it runs. The message box records its caption,
// text and flags and answers the button a test gives.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/ProductFaces.h"

// How the dialogs record a text they are given.
std::string RecordedText(const char* what, ITextObject* text);

class ScriptedOpenDialog final : public MultiInterfaceObject<IModalDialog, IFileOpenDialog, IInputFileDialog> {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> paths;  // chosen; empty: the dialog is cancelled

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The base list does not name IFileDialog itself, so its id is answered here, and the cast
    // settles which base's pointer the caller gets. Other ids, and a null out, go on to the base
    // class.
    if (out && IsEqualIID(iid, IID_IFileDialog)) return Answer(static_cast<IFileOpenDialog*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    calls.push_back("Run");
    *outcome = paths.empty() ? 2 : 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  // Worked out from paths at the time of the call, not stored by Run, so changing paths after Run
  // changes this answer too.
  long STDMETHODCALLTYPE GetResult() override { return paths.empty() ? 2 : 1; }
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* text) override { return Record("file", text); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* text) override { return Record("folder", text); }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override { return Record("title", text); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* text) override { return Record("filter", text); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override {
    // Gives the first path only, however many were chosen; a cancelled dialog fails and leaves
    // name untouched.
    return paths.empty() ? E_FAIL : SetTextFromString(paths.front().c_str(), name);
  }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMultiSelect(long multiSelect) override {
    calls.push_back("multi " + std::to_string(multiSelect));
    return S_OK;
  }
  // The array is rebuilt on each call and points into the strings of paths, so it holds only until
  // paths changes or GetPaths runs again. Two paths give a count of 2; a cancelled dialog gives 0
  // and still succeeds.
  HRESULT STDMETHODCALLTYPE GetPaths(long* count, const char* const** chosen) override {
    pointers_.clear();
    for (const std::string& path : paths) pointers_.push_back(path.c_str());
    *count = static_cast<long>(pointers_.size());
    *chosen = pointers_.data();
    return S_OK;
  }
  long STDMETHODCALLTYPE GetCount() override { return static_cast<long>(paths.size()); }

 private:
  HRESULT Record(const char* what, ITextObject* text) {
    calls.push_back(RecordedText(what, text));
    return S_OK;
  }
  // A member because the caller reads the array after GetPaths has returned.
  std::vector<const char*> pointers_;
};

class ScriptedSaveDialog final : public MultiInterfaceObject<IModalDialog, IFileDialogResult, IOutputFileDialog> {
 public:
  std::vector<std::string> calls;
  std::string path;  // chosen; empty: the dialog is cancelled

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // Same arrangement as in the open dialog, here through the IFileDialogResult base.
    if (out && IsEqualIID(iid, IID_IFileDialog)) return Answer(static_cast<IFileDialogResult*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return path.empty() ? 2 : 1; }
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* text) override { return Record("file", text); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* text) override { return Record("folder", text); }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override { return Record("title", text); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* text) override { return Record("filter", text); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  // Accepted without a log entry, and path does not gain the extension.
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject*) override { return S_OK; }
  // Unlike the open dialog, a cancelled one has no failure of its own here: the empty path is
  // passed on as it is.
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override { return SetTextFromString(path.c_str(), name); }
  HRESULT STDMETHODCALLTYPE SetDestinationLookup(IUnknown* lookup) override {
    // Dropping the old lookup first means that a null argument leaves none, and Run then logs no
    // verdict.
    lookup_.Release();
    if (lookup) lookup_.QueryFrom(lookup);
    return S_OK;
  }

 private:
  HRESULT Record(const char* what, ITextObject* text) {
    calls.push_back(RecordedText(what, text));
    return S_OK;
  }
  InterfacePtr<IKestrinDestinationLookup> lookup_;
};

class ScriptedMessageBox final : public MultiInterfaceObject<IMessageBoxSetup, IModalDialog> {
 public:
  std::vector<std::string> shown;  // "caption|text|flags"
  // Returned whatever buttons the flags asked for; IDCANCEL is 2, the value the file dialogs use
  // for cancelled.
  long answer = IDCANCEL;

  HRESULT STDMETHODCALLTYPE Setup(const char* caption, const char* text, UINT flags) override {
    // Flags are written in decimal: caption "Save", text "Replace?" and MB_YESNO give
    // "Save|Replace?|4". Caption and text must not be null, since both are read as C strings.
    shown.push_back(std::string(caption) + "|" + text + "|" + std::to_string(flags));
    return S_OK;
  }
  // Adds nothing to shown, which therefore counts the Setup calls and not the runs.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    *outcome = answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return answer; }
};
