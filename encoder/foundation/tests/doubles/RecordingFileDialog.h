/*
 * Takes the place of a file dialog so that code which sets one up and runs it can be tested
 * without user interaction. The setters that take a text pass through Record, which adds to the
 * same list as Run, so a test can check that the title and filter were set before the dialog ran.
 * No file name is ever supplied: GetFileName fails, in keeping with the cancelled outcome.
 */
#pragma once
// A file dialog for tests: answers the modal, file and open-file faces
// (the open-file face can be withheld) and records "SetTitle <title>" and
// "Run"; running it returns at once, cancelled.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

class RecordingFileDialog final : public MultiInterfaceObject<IModalDialog, IFileOpenDialog> {
 public:
  std::vector<std::string> calls;
  bool answersOpenFace = true;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IFileOpenDialog) && !answersOpenFace) return Answer(nullptr, out);
    // IFileDialog is not in the base's list, so it is answered here through the open-file face.
    // This holds even when the open-file face itself is withheld, which leaves callers a plain
    // file dialog to fall back on.
    if (out && IsEqualIID(iid, IID_IFileDialog)) return Answer(static_cast<IFileOpenDialog*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    calls.push_back("Run");
    // The same value as GetResult, so both ways of reading the outcome agree.
    if (outcome) *outcome = 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return 2; }

  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* text) override { return Record("SetInitialFile", text); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* text) override {
    return Record("SetInitialDirectory", text);
  }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override { return Record("SetTitle", text); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* text) override {
    return Record("SetFilterFromFormats", text);
  }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }

 private:
  HRESULT Record(const char* call, ITextObject* text) {
    ShortString narrow;
    // A null text and one that cannot be converted are both logged as "null", for example
    // "SetTitle null".
    calls.push_back(std::string(call) + " " + (text && SUCCEEDED(TextToShortString(text, narrow)) ? narrow.c_str() : "null"));
    return S_OK;
  }
};
