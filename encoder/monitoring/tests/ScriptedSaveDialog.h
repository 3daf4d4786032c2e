#pragma once
// A save dialog whose user picks `path` (outcome 1) or cancels (2); it
// records what it was set up with. UseScriptedSaveDialog puts one in the
// application's place of the save dialog class.
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "interfaces/FileDialogs.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

class ScriptedSaveDialog final : public MultiInterfaceObject<IModalDialog, IFileDialogResult> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IFileDialog)) return Answer(static_cast<IFileDialogResult*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE Run(long* result) override {
    ++runs;
    *result = outcome;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return outcome; }
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* text) override { return Keep(initialFile, text); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* text) override { return Keep(initialFolder, text); }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override { return Keep(title, text); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* text) override { return Keep(filter, text); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject* text) override { return Keep(extension, text); }
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override { return SetTextFromString(path.c_str(), name); }

  long outcome = 2;
  std::string path;
  int runs = 0;
  std::string initialFile, initialFolder, title, filter, extension;

 private:
  static HRESULT Keep(std::string& kept, ITextObject* text) {
    kept = NarrowText(text);
    return S_OK;
  }
};

// A new scripted dialog registered on the application's site; failures are
// test failures.
InterfacePtr<ScriptedSaveDialog> UseScriptedSaveDialog(IUnknown* applicationSite);
