/*
 * Asks whether to save a job's changes before it closes and returns the choice as a number. Ask
 * stores the job's name, opens a modal layout and runs it; the layout's WarnText actor receives
 * the question when it registers, and ButtonClicked leaves the choice in answer_ and closes the
 * window. SetSite and SetOwner must have succeeded before Ask, or the answer is cancel at once.
 */
#include "mainwindow/CloseWarnWindowManager.h"

#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "core/windows/HostWindow.h"
#include "interfaces/WindowFace.h"
#include "kestrin/LayoutDialogFaces.h"
#include "mainwindow/DisplayTexts.h"
#include "kestrin/ProductRegistration.h"

namespace {

struct ButtonAnswer {
  const char* role;
  LONG answer;
};
// Maps a button's role to the answer Ask returns. Roles are compared exactly, so the lower case of
// cancel matters.
constexpr ButtonAnswer kAnswers[] = {{"Save", kCloseSave},
                                     {"DontSave", kCloseDontSave},
                                     {"SaveAll", kCloseSaveAll},
                                     {"DontSaveAll", kCloseDontSaveAll},
                                     {"cancel", kCloseCancel}};

}  // namespace

void CloseWarnWindowManager::Shutdown() {
  warnText_.Release();
  owner_.Release();
  preferences_.Release();
  factory_.Release();
}

HRESULT CloseWarnWindowManager::SetSite(IUnknown* context) {
  InterfacePtr<IUnknown> product;
  const HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinCloseWarningWindowManager*>(this), "CloseWarn",
                                         factory_, product);
  if (FAILED(hr)) return hr;
  preferences_.Release();
  // The preferences handler is made through the factory that the registration has just supplied,
  // so this has to come last.
  return CreateSiteObject(factory_.Get(), CLSID_PreferencesHandler, preferences_.Receive());
}

HRESULT CloseWarnWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role || std::strcmp(role, "WarnText") != 0) return E_FAIL;
  warnText_.Release();
  HRESULT hr = warnText_.QueryFrom(actor);
  if (FAILED(hr)) return hr;
  // Built from jobName_ at registration, so Ask must set the name before it opens the window.
  const std::string question = "Do you want to save the changes you made to job \"" + jobName_ + "\"?";
  InterfacePtr<ITextObject> text;
  hr = CreateTextFromString(question.c_str(), text.Receive());
  return SUCCEEDED(hr) ? warnText_->SetText(text.Get()) : hr;
}

HRESULT CloseWarnWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (role && std::strcmp(role, "WarnText") == 0) warnText_.Release();
  return S_OK;
}

HRESULT CloseWarnWindowManager::SetOwner(IUnknown* owner) {
  owner_ = InterfacePtr<IUnknown>(owner);
  return S_OK;
}

namespace {

// Centres the question over its owner, as a message box would stand.
void PlaceOver(HWND window, HWND owner) {
  RECT area{};
  RECT own{};
  // If either window is missing or cannot be measured, the question stays where it was opened.
  if (!window || !owner || !GetWindowRect(owner, &area) || !GetWindowRect(window, &own)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // Half of the spare room goes on each side: an owner at 200 and 1000 wide with a question 400
  // wide puts the left edge at 200 + 300 = 500.
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Blocks until the question is answered. A null job gives an empty name, and a nonzero several
// picks the layout CloseWarnMultiple.
LONG CloseWarnWindowManager::Ask(JobRecord* job, LONG several) {
  jobName_ = job ? JobName(*job) : std::string();
  // A window closed by its frame leaves this answer.
  answer_ = kCloseCancel;
  // The window is a layout of the owner's document, a top-level window run
  // modally over the main window: as the main window's child it would be
  // disabled with it and nothing could answer; unowned, the main window
  // would stay enabled and could cover it.
  InterfacePtr<IKSOXmlElement> document;
  if (!factory_.IsSet() || !owner_.IsSet() || FAILED(GetComponentElement(owner_.Get(), document.Receive()))) {
    return kCloseCancel;
  }
  InterfacePtr<IUnknown> made;
  InterfacePtr<IModalLayoutDialog> dialog;
  InterfacePtr<ILayoutDialogLoader> loader;
  InterfacePtr<IUnknown> window;
  // The steps depend on each other: one helper object serves as both dialog and loader, and it
  // gets its owner before the layout is opened. A failure anywhere counts as cancel, so nothing is
  // closed or discarded without an answer.
  if (FAILED(factory_->CreateInstance(CLSID_ModalHelper, made.Receive())) || FAILED(dialog.QueryFrom(made.Get())) ||
      FAILED(loader.QueryFrom(made.Get())) || FAILED(dialog->SetOwner(owner_.Get())) ||
      FAILED(loader->OpenFromDocument(document.Get(), several ? "CloseWarnMultiple" : "CloseWarnSingle", nullptr,
                                      window.Receive()))) {
    return kCloseCancel;
  }
  PlaceOver(NativeWindowOf(window.Get()), NativeWindowOf(owner_.Get()));
  long result = 0;
  // The dialog's own result is not used; the choice comes back through answer_.
  dialog->Run(&result);
  return answer_;
}

HRESULT CloseWarnWindowManager::ButtonClicked(IUnknown* source, const char* role) {
  for (const ButtonAnswer& entry : kAnswers) {
    if (!role || std::strcmp(entry.role, role) != 0) continue;
    // Recorded before the window is asked to close, so the choice is in place when Run returns. It
    // stands even if the host window cannot be found.
    answer_ = entry.answer;
    InterfacePtr<IUnknown> hostWindow;
    InterfacePtr<IWindow> window;
    if (source && SUCCEEDED(FindHostWindow(source, hostWindow.Receive())) && SUCCEEDED(window.QueryFrom(hostWindow.Get()))) {
      BOOL close = TRUE;
      window->QueryClose(&close);
    }
    return S_OK;
  }
  // A role outside the table, or a null one, leaves the answer as it was.
  return E_FAIL;
}
