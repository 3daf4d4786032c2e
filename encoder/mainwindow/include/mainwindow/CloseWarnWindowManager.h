#pragma once
// The close warning ("CloseWarn"): asks in a modal window whether a changed
// job is saved before it is closed, and answers with the button pressed.
// Layouts "CloseWarnSingle" and "CloseWarnMultiple", opened from the
// owner's document over the owner's window.
//
// Roles: "WarnText" (static text, the question); the buttons "Save",
// "DontSave", "SaveAll", "DontSaveAll" and "cancel" answer 0 to 4 and close
// the window.
#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/CloseWarningManagerFace.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/WindowManager.h"

OSTREL_GUID(CLSID_CloseWarningWindowManager, 0x26B59FF3, 0xE488, 0x11D5, 0x93, 0x90, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

class CloseWarnWindowManager final
    : public AddFaces<AggregatableObject, IKestrinWindowManager, IKestrinCloseWarningWindowManager,
                      IKestrinButtonActorClient, ISiteInit> {
 public:
  // ISiteInit: registers with the product as "CloseWarn" and takes the
  // preferences; the first failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;
  // 4 ("cancel") when the window cannot be opened or is closed without an
  // answer.
  LONG STDMETHODCALLTYPE Ask(JobRecord* job, LONG several) override;

  // The window's buttons; another role is refused and changes nothing.
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;

  LONG Answer() const { return answer_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IUnknown> owner_;
  InterfacePtr<IKestrinStaticTextActor> warnText_;
  std::string jobName_;
  LONG answer_ = 0;
};
