#pragma once
// The About window ("About"): the product's picture, information and build
// number, a button to the maker's web site and one that closes the window.
// The product runs the window as a dialog. GUI thread only.
//
// Roles: "About" (window), "MainImage" (image, given "about"), "Info" and
// "BuildNum" (static texts), "Close" and "Web" (buttons); any other role is
// refused.
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/WindowActorFaces.h"

OSTREL_GUID(CLSID_AboutWindowManager, 0xCA9A8EC1, 0xBAC4, 0x11D5, 0x93, 0x7B, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinAboutWindowManager, 0x8FD11511, 0xBABF, 0x11D5, 0x93, 0x7A, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

// The product information the "Info" text shows.
std::string AboutInformation();

class AboutWindowManager final
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinButtonActorClient, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // ISiteInit: nothing of the context is needed.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override;
  LONG STDMETHODCALLTYPE WindowQuery() override { return 0; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // "Close" closes the window, "Web" opens the maker's web site.
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override { window_.Release(); }

 private:
  InterfacePtr<IKestrinBasicWindowActor> window_;
};
