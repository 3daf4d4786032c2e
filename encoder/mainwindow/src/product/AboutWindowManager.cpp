/*
 * Fills the About window's image and texts as its actors register and answers its buttons by role.
 * Only the window's own actor is kept, from its registration until it unregisters, and showing or
 * closing fails while it is absent.
 */
#include "mainwindow/AboutWindowManager.h"

#include <cstring>

#include "foundation/UrlLauncher.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/RoleNames.h"
#include "mainwindow/ActorTexts.h"
#include "mainwindow/MakerProduct.h"

std::string AboutInformation() {
  return std::string("Zelvik Kestrin Plus\nVersion ") + kProductVersion +
         "\n\nCopyright (c) 2001 Morvane. All rights reserved.";
}

// The About identifier is answered with the IKestrinShowingWindowManager face; other identifiers
// go to the base.
HRESULT AboutWindowManager::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinAboutWindowManager)) {
    return Answer(static_cast<IKestrinShowingWindowManager*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT AboutWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role) return E_FAIL;
  if (IsRole(role, "About")) return window_.QueryFrom(actor);
  // Accepted without being kept, since ButtonClicked tells these two apart by role alone.
  if (IsRole(role, "Close") || IsRole(role, "Web")) return S_OK;
  // The image and the labels are written once, here, and then let go; a failure to write is the
  // result of the registration.
  if (IsRole(role, "MainImage")) {
    InterfacePtr<IKestrinStaticImageActor> image;
    const HRESULT hr = image.QueryFrom(actor);
    return SUCCEEDED(hr) ? image->SetImageByName("about") : hr;
  }
  if (IsRole(role, "Info") || IsRole(role, "BuildNum")) {
    InterfacePtr<IKestrinStaticTextActor> label;
    const HRESULT hr = label.QueryFrom(actor);
    if (FAILED(hr)) return hr;
    return SetActorText(label.Get(), IsRole(role, "Info") ? AboutInformation()
                                                       : std::string("Build Number: ") + kProductVersion);
  }
  return E_FAIL;
}

HRESULT AboutWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (IsRole(role, "About")) window_.Release();
  return S_OK;
}

HRESULT AboutWindowManager::ShowManagedWindow(LONG show) {
  return window_.IsSet() ? window_->ShowWindow(show ? TRUE : FALSE) : E_FAIL;
}

HRESULT AboutWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "Close")) return window_.IsSet() ? window_->CloseWindow() : E_FAIL;
  if (IsRole(role, "Web")) return OpenInDefaultBrowser(kMakerWebSite) ? S_OK : E_FAIL;
  // A click from another role is accepted and ignored.
  return S_OK;
}
