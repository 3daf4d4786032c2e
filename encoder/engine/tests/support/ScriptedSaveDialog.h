/*
 * Plays a file dialog without showing a window. The setters for file, folder, title and filter
 * pass their text to Heard, which journals it, while the outcome and the file name both come from
 * the path copied at construction. A test therefore decides the user's choice before the product
 * asks.
 */
#pragma once
// The save dialog: journals how it was set up ("SaveDialog.<what> <text>")
// and chooses the path the test gives, or is cancelled when it is empty.
#include <string>

#include "Journal.h"
#include "core/text/TextFunctions.h"
#include "foundation/RefObject.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

class ScriptedSaveDialog final : public RefObject<IFileDialogResult, IModalDialog, IOutputFileDialog> {
 public:
  ScriptedSaveDialog(Journal& journal, const std::string& path) : journal_(journal), path_(path) {}
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* file) override { return Heard("file", file); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* folder) override { return Heard("folder", folder); }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* title) override { return Heard("title", title); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* formats) override { return Heard("filter", formats); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override {
    return SetTextFromString(path_.c_str(), name);
  }
  // An empty path gives 2 and a path such as "a.mov" gives 1. GetResult makes the same test on its
  // own, so the two agree even when it is called before Run.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    *outcome = path_.empty() ? 2 : 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return path_.empty() ? 2 : 1; }
  HRESULT STDMETHODCALLTYPE SetDestinationLookup(IUnknown* lookup) override {
    journal_.Add(lookup ? "SaveDialog.lookup" : "SaveDialog.lookup(none)");
    return S_OK;
  }

 private:
  // The settings' face alone, as a picker made by class id is asked for it.
  void* AnswerMore(REFIID iid) override {
    // Other ids get null. The cast goes by way of IFileDialogResult to settle which base's
    // IFileDialog is handed out.
    if (!IsEqualIID(iid, IID_IFileDialog)) return nullptr;
    return static_cast<IFileDialog*>(static_cast<IFileDialogResult*>(this));
  }
  HRESULT Heard(const char* what, ITextObject* text) {
    InterfacePtr<IKSOBuffer> bytes;
    // The result is not looked at: what counts is whether a buffer came back, and without one the
    // entry ends in "(none)".
    TextToBuffer(text, bytes.Receive());
    journal_.Add(std::string("SaveDialog.") + what + " " +
                 (bytes.IsSet() ? reinterpret_cast<const char*>(bytes->GetBuffer()) : "(none)"));
    return S_OK;
  }
  Journal& journal_;
  std::string path_;
};
