/*
 * Runs a file dialog made by the factory and hands back the chosen path. One object is queried for
 * three interfaces: the settings go in first, the modal run follows, and the file name is read
 * last. S_OK alone means that path was written, so SUCCEEDED is too weak a test for callers.
 */
#include "monitoring/FileChoice.h"

#include "core/com/InterfacePtr.h"
#include "interfaces/FileDialogs.h"
#include "interfaces/ModalDialog.h"
#include "monitoring/ManagerRoles.h"

HRESULT ChooseFile(IKSOObjectFactory* factory, const FileChoice& choice, std::string* path) {
  if (!factory || !choice.classId || !path) return E_FAIL;
  InterfacePtr<IUnknown> picker;
  InterfacePtr<IModalDialog> modal;
  InterfacePtr<IFileDialog> settings;
  InterfacePtr<IFileDialogResult> result;
  if (FAILED(factory->CreateInstance(*choice.classId, picker.Receive())) || FAILED(modal.QueryFrom(picker.Get())) ||
      FAILED(settings.QueryFrom(picker.Get())) || FAILED(result.QueryFrom(picker.Get()))) {
    return E_FAIL;
  }
  settings->SetInitialFile(NewText(choice.initialFile).Get());
  settings->SetInitialDirectory(NewText(choice.initialFolder).Get());
  settings->SetTitle(NewText(choice.title).Get());
  if (!choice.filter.empty()) settings->SetFilterFromFormats(NewText(choice.filter).Get());
  if (!choice.defaultExtension.empty()) result->SetDefaultExtension(NewText(choice.defaultExtension).Get());
  long outcome = 0;
  // A run that fails ends like one with an outcome other than 1: S_FALSE, with path untouched.
  if (FAILED(modal->Run(&outcome)) || outcome != 1) return S_FALSE;
  InterfacePtr<ITextObject> chosen = NewText("");
  if (!chosen.IsSet() || FAILED(result->GetFileName(chosen.Get()))) return E_FAIL;
  *path = NarrowText(chosen.Get());
  return S_OK;
}
