#pragma once
// The log viewer's window manager ("Log"; registered with the product as
// "LogWindowManager"): wires the viewer's level boxes, area radios and filter
// grid, its Save As and Clear buttons and the message grid to the shared log
// receiver, keeps the viewer's choices in the preferences ("screenLogging",
// "Log") and shows or hides the viewer from its toggle button and menu item.
// GUI thread only.
//
// Roles: "LogMessageGrid", "DiagnosticCheck", "InformationalCheck",
// "WarningCheck", "ErrorCheck", "ShowAllRadio", "ShowSelectedRadio",
// "FuncAreaFilterGrid", "LogWindow", "LoggingBtn", "LoggingMenuItem",
// "dragger", "LogMessagesColumnTracker"; buttons "SaveAs" and "Clear".
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowOpenerFace.h"

class LogWindowManager final
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinLogWindowManager,
                      IKestrinLogMessageSink, IKestrinBasicWindowActorClient, IKestrinCheckBoxActorClient,
                      IKestrinRadioButtonActorClient, IKestrinButtonActorClient, IKestrinMenuActorClient, ISiteInit> {
 public:
  // ISiteInit: registers with the product and binds the preferences and the
  // receiver; the first failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager (E_FAIL for a null actor)
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override { return ShowLogViewer(show != 0); }
  LONG STDMETHODCALLTYPE WindowQuery() override { return IsLogViewerTopmost(); }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // IKestrinLogWindowManager
  HRESULT STDMETHODCALLTYPE ShowLogViewer(BOOL show) override;
  BOOL STDMETHODCALLTYPE IsLogViewerVisible() override;
  BOOL STDMETHODCALLTYPE IsLogViewerTopmost() override;

  // IKestrinLogMessageSink: to the message grid actor.
  HRESULT STDMETHODCALLTYPE AddMessage(ULONG level, const char* area, LONG time, const char* text,
                                       const char* job) override;

  // IKestrinBasicWindowActorClient: closing the viewer hides it (success
  // keeps it) and resets its toggle and menu item.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long state) override;

  // The check boxes and radio buttons (one table for both).
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT Keep(IUnknown* actor, const char* role, bool registering);
  void OpenViewerIfMissing();
  // The level box's state from "category", and the receiver to match.
  void ApplyStoredLevel(size_t box);
  // "category" from the four boxes' states.
  void StoreLevels();
  // The filter grid's checked areas to the receiver and the preferences.
  void ApplyAreaSelection();
  void StoreAreas(const std::string& areas);
  void CheckStoredAreas();
  void ChooseRadio(const char* role);
  // Writes the preferences file with the choices made.
  void SaveChoices();
  HRESULT SaveMessages();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinWindowOpener> opener_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IKestrinLogReceiver> receiver_;

  InterfacePtr<IKestrinLogMessageGrid> messages_;
  InterfacePtr<IKestrinCheckBoxActor> levels_[4];  // diagnostic, informational, warning, error
  InterfacePtr<IKestrinRadioButtonActor> showAll_;
  InterfacePtr<IKestrinRadioButtonActor> showSelected_;
  InterfacePtr<IKestrinFuncAreaFilter> areas_;
  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<IKestrinCheckBoxActor> toggle_;
  InterfacePtr<IKestrinMenuActor> menu_;
  InterfacePtr<IKestrinBasicComponentActor> dragger_;
  InterfacePtr<IKestrinGridColumnTracker> tracker_;
  bool unregisteredOnce_ = false;
};
