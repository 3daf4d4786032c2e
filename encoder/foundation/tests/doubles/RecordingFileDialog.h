#pragma once
// A file dialog for tests: answers the modal, file and open-file faces
// (the open-file face can be withheld) and records "SetTitle <title>" and
// "Run"; running it returns at once, cancelled.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

class RecordingFileDialog final : public MultiInterfaceObject<IModalDialog, IFileDialog, IFileOpenDialog> {
 public:
  std::vector<std::string> calls;
  bool answersOpenFace = true;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && !answersOpenFace && IsEqualIID(iid, IID_IFileOpenDialog)) return Answer(nullptr, out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    calls.push_back("Run");
    if (outcome) *outcome = 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return 2; }

  HRESULT STDMETHODCALLTYPE SetFileName(const char* name) override { return Record("SetFileName", name); }
  HRESULT STDMETHODCALLTYPE SetFolder(const char* folder) override { return Record("SetFolder", folder); }
  HRESULT STDMETHODCALLTYPE SetTitle(const char* title) override { return Record("SetTitle", title); }
  HRESULT STDMETHODCALLTYPE SetFilter(const char* filter) override { return Record("SetFilter", filter); }

 private:
  HRESULT Record(const char* call, const char* text) {
    calls.push_back(std::string(call) + " " + (text ? text : "null"));
    return S_OK;
  }
};
