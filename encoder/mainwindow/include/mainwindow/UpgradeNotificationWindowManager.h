#pragma once
// The update check ("UpgradeNot"; registered with the product under the same
// name): asks the update DLL equp3280 (in the installation's "resources"
// folder) whether a newer version is offered and shows the answer in the
// upgrade window: "Upgrade Available", "No Upgrade Available" or "Unable to
// Connect". The product runs the automatic check (CheckNow) after it made
// the window at start-up, and asks for a user check (RequestCheck) before it
// makes the window from the menu; that check queries on a thread of its own
// and shows its answer on the GUI thread. An automatic check asked for
// before the window's controls are attached runs once they are, and shows
// the window only with news. Everything else: GUI thread.
//
// Roles: "UpgradeNot" (window), "MainText" (static text), "InfoImg"
// (image), "Cancel", "VisitQM", "Okay", "Remind", "NoRemind" (buttons),
// "UpgradeInfo" (URL button); any other role is refused.
// Preferences, section "UpgradeNot": "NotifyUpgrade", "LastUpgradeVersion".
#include <optional>
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllLoader.h"
#include "foundation/Thread.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/UpgradeNotificationFace.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"
#include "kestrin/WindowOpenerFace.h"
#include "update/UpgradeQuery.h"

OSTREL_GUID(CLSID_UpgradeNotificationWindowManager, 0x47BADCA2, 0xCA39, 0x11D5, 0x93, 0x84, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);

class UpgradeNotificationWindowManager final
    : public AddFaces<AggregatableObject, IKestrinUpgradeNotificationWindowManager, IKestrinBasicWindowActorClient,
                      IKestrinButtonActorClient, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // ISiteInit: registers with the product, loads the update DLL (a missing
  // DLL, entry or face leaves no query: every check then closes the window
  // silently) and takes the preferences; the first failure of the
  // registration or the preferences.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Show(LONG show) override;
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE Reserved7() override { return 0; }
  // Without the window yet: pending until the window attaches.
  HRESULT STDMETHODCALLTYPE CheckNow() override;
  HRESULT STDMETHODCALLTYPE RequestCheck() override;

  // Closing clears the window-open flag and lets the window close.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  // The window's first activation after it opened is its shown event.
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override;
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  enum Button { kCancel, kVisitQM, kOkay, kRemind, kNoRemind, kUpgradeInfo, kButtonCount };
  // What the window shows; an empty title leaves the window's own.
  struct View {
    std::string text;
    std::string title;
    unsigned buttons;  // bits by Button
  };
  struct QueryAnswer {
    HRESULT result = E_FAIL;
    std::string offered;
    std::string information;
  };

  void Shown();
  // The version asked for, from the preferences (read on the GUI thread).
  std::string VersionToAsk(bool user, bool notify) const;
  bool NotifyUpgrade() const;
  QueryAnswer Ask(const std::string& version);
  void ShowAnswer(bool user, bool notify, const QueryAnswer& answer);
  bool StartUserCheck(bool notify);
  static DWORD WINAPI UserCheck(void* manager);
  void SetView(View view);
  void ApplyView();
  void CloseWindow();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinWindowOpener> product_;
  InterfacePtr<IKestrinPreferences> preferences_;
  DllLoader dll_;
  InterfacePtr<IUpgradeQuery> query_;
  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<IKestrinStaticTextActor> mainText_;
  InterfacePtr<IUnknown> infoImage_;
  InterfacePtr<IKestrinControlActor> buttons_[kButtonCount];
  std::optional<View> view_;
  bool windowOpen_ = false;
  bool checkPending_ = false;  // CheckNow came before the window
  bool checkRequested_ = false;
  std::string offered_;
  // The user check's thread and what it asks with.
  Thread worker_;
  std::string workerVersion_;
  bool workerNotify_ = false;
};
