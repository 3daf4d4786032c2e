#pragma once
// The demo's window manager: every call its actors make is appended as one
// line to the file named by KESTRIN_DEMO_LOG, so a run can check that the
// layout's controls reached it in order. Its "AddItem", "RenameItem" and
// "RemoveItem" buttons change the "Recent" menus of a popup menu and of the
// menu bar through the menu actors registered as "RecentMenu" and "BarMenu",
// and each change writes both menus' items. As the "Main" manager it is the
// view menu's host: the log option's choice is written too.
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "interfaces/TextObject.h"
#include "kestrin/WindowManager.h"

class FileRecordingManager final
    : public MultiInterfaceObject<IKestrinWindowManager, IKestrinButtonActorClient, IKestrinCheckBoxActorClient,
                                  IKestrinListboxActorClient, IKestrinEditTextActorClient, IKestrinSliderActorClient,
                                  IKestrinMenuActorClient, IKestrinViewMenuHost> {
 public:
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 1; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override;

  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown* actor) override;
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown* actor) override;
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override;

  HRESULT STDMETHODCALLTYPE TrackingStarted(const char* role) override;
  HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) override;
  HRESULT STDMETHODCALLTYPE TrackingEnded(const char* role) override;

  HRESULT STDMETHODCALLTYPE MenuOpening() override;
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long state) override;

  HRESULT STDMETHODCALLTYPE LogOptionChosen() override {
    Write("LogOptionChosen");
    return S_OK;
  }

  // Appends the line to the file KESTRIN_DEMO_LOG names, when it names one.
  static void Write(const std::string& line);

 protected:
  void STDMETHODCALLTYPE Shutdown() override {
    popup_.Release();
    bar_.Release();
  }

 private:
  // Runs a button of the "Recent" menus; false for other roles.
  bool ChangeMenus(const std::string& role);
  // The menu bar's items live as components: a rename changes the live one
  // too.
  static void ChangeMenu(IKestrinMenuActor* menu, const std::string& role, const std::string& name, bool live);
  static void WriteMenuItems(IKestrinMenuActor* menu, const char* heading);

  InterfacePtr<IKestrinMenuActor> popup_;
  InterfacePtr<IKestrinMenuActor> bar_;
  int itemsMade_ = 0;
};
