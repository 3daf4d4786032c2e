/*
 * Runs the modal dialogs that choose files to open or save and returns the chosen paths as plain
 * strings. Both entry points create a dialog component, query it for the interfaces they need,
 * apply the caller's setup through Configure, run it through Confirmed and only then read the
 * result. A cancelled dialog and a failed one both return E_FAIL, so callers cannot tell them
 * apart by that code.
 */
#include "mainwindow/JobFileDialogs.h"

#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"
#include "mainwindow/DisplayTexts.h"

// Bars separate the entries. Within an entry, colons separate the label, the patterns and a
// number, and semicolons separate the patterns.
const char kJobFileOpenFilter[] =
    "Zelvik Kestrin Job Files (*.ctjf):*.ctjf:0|XML Files (*.xml):*.xml:0|All Files (*.*):*.*:0";
const char kJobFileSaveFilter[] = "Zelvik Kestrin Job Files (*.ctjf):*.ctjf:0";
const char kOutputFileFilter[] = "TaviMedia Files (*.kv, *.kvvb):*.kv;*.kvvb:0";
// The adjacent literals join into one string, so each bar or semicolon at the end of a piece is
// still needed as a separator. An extension added to a label has to be added to the pattern list
// too, as the two are separate text.
const char kMediaFileFilter[] =
    "All Media Files (*.avi, *.aif, *.aifc, *.aiff, *.dv, *.mpg, *.mpeg, *.m1v, *.mp2, *.mp3, *.mpa, *.mpe, *.mpv2, "
    "*.m3u, *.snd, *.mov, *.qt, *.au, *.wav, *.wma, *.wmf, *.wmv):*.avi;*.aif;*.aifc;*.aiff;*.dv;*.mpg;*.mpeg;*.m1v;"
    "*.mp2;*.mp3;*.mpa;*.mpe;*.mpv2;*.m3u;*.snd;*.mov;*.qt;*.au;*.wav;*.wma;*.wmf;*.wmv:0|"
    "AIFF Files(*.aif, *.aifc, *.aiff):*.aif;*.aifc;*.aiff:0|AVI Files (*.avi):*.avi:0|"
    "Digital Video Files (*.dv):*.dv:0|"
    "MPEG (*.mpg, *.mpeg, *.m1v, *.mp2, *.mp3, *.mpa, *.mpe, *.mpv2, *.m3u):*.mpg;*.mpeg;*.m1v;*.mp2;*.mp3;*.mpa;"
    "*.mpe;*.mpv2;*.m3u:0|SND Sound Files (*.snd):*.snd:0|Movie Files (*.mov, *.qt):*.mov;*.qt:0|"
    "AU Audio Files (*.au):*.au:0|WAV Files (*.wav):*.wav:0|"
    "Windows Meta Files (*.wma, *.wmf, *.wmv):*.wma;*.wmf;*.wmv:0|All Files (*.*):*.*:0";

namespace {

// The setter is passed as a member pointer, so the four text properties share one conversion from
// std::string.
HRESULT SetText(IFileDialog* dialog, HRESULT (STDMETHODCALLTYPE IFileDialog::*setter)(ITextObject*),
                const std::string& text) {
  InterfacePtr<ITextObject> object;
  const HRESULT hr = CreateTextFromString(text.c_str(), object.Receive());
  return FAILED(hr) ? hr : (dialog->*setter)(object.Get());
}

void Configure(IFileDialog* dialog, const FileDialogSetup& setup) {
  // An empty initial file or folder is not sent, which leaves the dialog's own setting. Results
  // are ignored here, so a rejected setting does not stop the dialog from opening.
  if (!setup.initialFile.empty()) SetText(dialog, &IFileDialog::SetInitialFile, setup.initialFile);
  if (!setup.initialFolder.empty()) SetText(dialog, &IFileDialog::SetInitialDirectory, setup.initialFolder);
  SetText(dialog, &IFileDialog::SetTitle, setup.title);
  SetText(dialog, &IFileDialog::SetFilterFromFormats, setup.filter);
}

bool Confirmed(IModalDialog* modal) {
  long answer = 0;
  // Only answer 1 confirms; a failed run counts as not confirmed.
  return SUCCEEDED(modal->Run(&answer)) && answer == 1;
}

// The chosen path through a GetFileName(text) face.
template <class Face>
HRESULT ChosenPath(Face* face, std::string* path) {
  InterfacePtr<IMutableTextObject> text;
  HRESULT hr = CreateTextObject(text.Receive());
  if (SUCCEEDED(hr)) hr = face->GetFileName(text.Get());
  if (FAILED(hr)) return hr;
  *path = NarrowText(text.Get());
  return S_OK;
}

}  // namespace

HRESULT RunOpenFileDialog(IKSOObjectFactory* factory, const FileDialogSetup& setup, bool multiple,
                          std::vector<std::string>* paths) {
  InterfacePtr<IUnknown> component;
  InterfacePtr<IModalDialog> modal;
  InterfacePtr<IFileDialog> dialog;
  InterfacePtr<IFileOpenDialog> open;
  InterfacePtr<IInputFileDialog> list;
  // The component is created first because the later operands query it. The list interface is
  // required only for a multiple choice, so list also marks that mode below.
  if (!factory || !paths || FAILED(CreateSiteObject(factory, CLSID_InputFileDialog, component.Receive())) ||
      FAILED(modal.QueryFrom(component.Get())) || FAILED(dialog.QueryFrom(component.Get())) ||
      FAILED(open.QueryFrom(component.Get())) || (multiple && FAILED(list.QueryFrom(component.Get())))) {
    return E_FAIL;
  }
  if (list.IsSet()) list->SetMultiSelect(1);
  Configure(dialog.Get(), setup);
  if (!Confirmed(modal.Get())) return E_FAIL;
  // Clearing waits for the confirmation, so a cancelled dialog leaves the caller's earlier paths
  // untouched.
  paths->clear();
  if (!multiple) {
    std::string path;
    const HRESULT hr = ChosenPath(open.Get(), &path);
    if (FAILED(hr)) return hr;
    paths->push_back(path);
    return S_OK;
  }
  long count = 0;
  const char* const* chosen = nullptr;
  const HRESULT hr = list->GetPaths(&count, &chosen);
  if (FAILED(hr)) return hr;
  // A null entry becomes an empty string, which keeps the number and order of the paths. A null
  // array gives an empty list and still succeeds.
  for (long i = 0; i < count && chosen; ++i) paths->push_back(chosen[i] ? chosen[i] : "");
  return S_OK;
}

HRESULT RunSaveFileDialog(IKSOObjectFactory* factory, const FileDialogSetup& setup, IUnknown* lookup,
                          std::string* path) {
  InterfacePtr<IUnknown> component;
  InterfacePtr<IModalDialog> modal;
  InterfacePtr<IFileDialog> dialog;
  InterfacePtr<IFileDialogResult> result;
  InterfacePtr<IOutputFileDialog> check;
  if (!factory || !path || FAILED(CreateSiteObject(factory, CLSID_OutputFileDialog, component.Receive())) ||
      FAILED(modal.QueryFrom(component.Get())) || FAILED(dialog.QueryFrom(component.Get())) ||
      FAILED(result.QueryFrom(component.Get())) || FAILED(check.QueryFrom(component.Get()))) {
    return E_FAIL;
  }
  Configure(dialog.Get(), setup);
  check->SetDestinationLookup(lookup);
  // The outcome is kept in a variable so that the lookup is taken back whether or not the user
  // confirmed, before the path is read.
  const bool confirmed = Confirmed(modal.Get());
  // The component keeps what it was handed until its last release; the
  // manager holding it back would keep the manager alive.
  check->SetDestinationLookup(nullptr);
  return confirmed ? ChosenPath(result.Get(), path) : E_FAIL;
}
