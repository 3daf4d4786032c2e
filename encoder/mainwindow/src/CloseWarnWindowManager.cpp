/*
 * Asks whether a job's changes should be saved before it closes, by running a modal window and
 * turning the pressed button into an answer code. Ask stores the job's name and a default answer,
 * then opens the layout. While that window runs, RegisterActor writes the question into its text
 * and ButtonClicked overwrites the answer, so the results travel through the shared fields and not
 * through return values. SetSite must have supplied the factory and SetOwner the owner before Ask
 * can show anything.
 */
#include "mainwindow/CloseWarnWindowManager.h"

#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "core/windows/HostWindow.h"
#include "interfaces/WindowFace.h"
#include "kestrin/LayoutWindowOpening.h"
#include "mainwindow/DisplayTexts.h"
#include "kestrin/ProductRegistration.h"

namespace {

struct ButtonAnswer {
  const char* role;
  LONG answer;
};
// Roles are compared with strcmp, so case counts: "cancel" is lower case here while the others are
// capitalised.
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
  // Registration also fills factory_, which the preferences are created from, so it has to come
  // first.
  const HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinCloseWarningWindowManager*>(this), "CloseWarn",
                                         factory_, product);
  if (FAILED(hr)) return hr;
  preferences_.Release();
  return CreateSiteObject(factory_.Get(), CLSID_PreferencesHandler, preferences_.Receive());
}

HRESULT CloseWarnWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role || std::strcmp(role, "WarnText") != 0) return E_FAIL;
  warnText_.Release();
  HRESULT hr = warnText_.QueryFrom(actor);
  if (FAILED(hr)) return hr;
  // jobName_ was set by Ask before the window was created. A job named Demo is asked about as job
  // "Demo".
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

LONG CloseWarnWindowManager::Ask(JobRecord* job, LONG several) {
  jobName_ = job ? JobName(*job) : std::string();
  // A window closed by its frame leaves this answer.
  answer_ = kCloseCancel;
  // The window is a layout of the owner's document. It is a window of its
  // own: as a child of the main window, which the question's modal run
  // disables, its buttons were disabled with it and nothing could answer.
  InterfacePtr<IKSOXmlElement> document;
  // Every failure to show the window counts as cancel, so it is never taken as leave to discard
  // changes.
  if (!factory_.IsSet() || !owner_.IsSet() || FAILED(GetComponentElement(owner_.Get(), document.Receive()))) {
    return kCloseCancel;
  }
  long result = 0;
  if (FAILED(CreateLayoutWindowEx(factory_.Get(), document.Get(), nullptr,
                                  several ? "CloseWarnMultiple" : "CloseWarnSingle", &result, 0, true, nullptr,
                                  WindowKind::Window, nullptr))) {
    return kCloseCancel;
  }
  return answer_;
}

HRESULT CloseWarnWindowManager::ButtonClicked(IUnknown* source, const char* role) {
  for (const ButtonAnswer& entry : kAnswers) {
    if (!role || std::strcmp(entry.role, role) != 0) continue;
    // The answer is stored before the window is asked to close, because Ask reads it once the
    // modal run ends.
    answer_ = entry.answer;
    InterfacePtr<IUnknown> hostWindow;
    InterfacePtr<IWindow> window;
    if (source && SUCCEEDED(FindHostWindow(source, hostWindow.Receive())) && SUCCEEDED(window.QueryFrom(hostWindow.Get()))) {
      BOOL close = TRUE;
      window->QueryClose(&close);
    }
    return S_OK;
  }
  return E_FAIL;
}
