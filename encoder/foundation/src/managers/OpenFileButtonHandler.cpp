/*
 * Answers a click on a layout button whose role is "btnOpen" by running a modal file dialog titled
 * "Open File". SetSite must first supply the factory the dialog is created from, and Shutdown
 * drops it again. ButtonClicked returns S_OK on all its paths, so its result does not tell a
 * caller whether a dialog ran.
 */
#include "kestrin/OpenFileButtonHandler.h"

#include <cstring>

#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Buffer.h"
#include "interfaces/ModalDialog.h"
#include "interfaces/XmlConfigurable.h"
#include "kestrin/FileDialogFaces.h"

HRESULT OpenFileButtonHandler::SetSite(IUnknown* context) {
  factory_.Assign(context);
  return S_OK;
}

void OpenFileButtonHandler::Shutdown() {
  factory_.Assign(nullptr);
  UndoHistory::Shutdown();
}

HRESULT OpenFileButtonHandler::ButtonClicked(IUnknown* source, const char* role) {
  // Only a button placed by a layout counts.
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  InterfacePtr<IKSOBuffer> name;
  if (!source || FAILED(configurable.QueryFrom(source)) || FAILED(configurable->GetElement(element.Receive())) ||
      !element.IsSet() || FAILED(element->GetLocalName(name.Receive())) || !name.IsSet()) {
    return S_OK;
  }
  if (!role || std::strcmp(role, "btnOpen") != 0) return S_OK;

  InterfacePtr<IUnknown> dialog;
  if (FAILED(factory_.CreateInstance(CLSID_FileDialog, nullptr, IID_IUnknown,
                                     reinterpret_cast<void**>(dialog.Receive())))) {
    return S_OK;
  }
  InterfacePtr<IModalDialog> modal;
  InterfacePtr<IFileDialog> file;
  InterfacePtr<IFileOpenDialog> open;
  // All three faces must be there before anything is shown; an object that lacks one is dropped
  // without a dialog.
  if (FAILED(modal.QueryFrom(dialog.Get())) || FAILED(file.QueryFrom(dialog.Get())) ||
      FAILED(open.QueryFrom(dialog.Get()))) {
    return S_OK;
  }
  InterfacePtr<ITextObject> title;
  // The title is optional: if its text cannot be made, the dialog still runs.
  if (SUCCEEDED(CreateTextFromString("Open File", title.Receive()))) file->SetTitle(title.Get());
  long outcome = 0;
  modal->Run(&outcome);
  return S_OK;
}
