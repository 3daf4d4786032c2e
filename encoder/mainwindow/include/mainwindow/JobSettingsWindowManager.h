#pragma once
// The "Clip Information" window ("JobSettings"; registered with the
// product as "JobSettingsWindowManager"): the selected job's title, author,
// copyright, keywords, description and content rating, each edit sent to
// the product at once. GUI thread only.
//
// Roles: "JobSettingsWindow" (window), "TitleEdit", "AuthorEdit",
// "CopyrightEdit", "KeywordsEdit", "DescriptionEdit" (edit texts),
// "RatingList" (drop list), "ClipInfoBtn" (check box), "ClipInfoMenuItem"
// (menu item), "dragger"; any other role is refused.
#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "mainwindow/SelectionWindowManagerFace.h"
#include "mainwindow/ToolWindowToggle.h"

OSTREL_GUID(CLSID_JobSettingsWindowManager, 0x7D821E53, 0xABBA, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// A further id the manager answers, with its primary face.
OSTREL_GUID(IID_JobSettingsWindowManagerAlias, 0xCB7C6097, 0x9CCE, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

class JobSettingsWindowManager final
    : public AddFaces<AggregatableObject, IKestrinSelectionWindowManager, IKestrinBasicWindowActorClient,
                      IKestrinEditTextActorClient, IKestrinDropListActorClient, IKestrinCheckBoxActorClient,
                      IKestrinMenuActorClient, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // ISiteInit: the product's clip information, the registration and the
  // preferences; the first failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Show(LONG show) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Reserved7() override { return S_OK; }
  // A JobRecord*.
  HRESULT STDMETHODCALLTYPE SetSelected(void* job, LONG several) override;
  BOOL STDMETHODCALLTYPE IsVisible() override { return toggle_.IsVisible(); }

  // Closing the window hides it.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  enum Field { kTitle, kAuthor, kCopyright, kKeywords, kDescription, kFieldCount };
  void ShowField(Field field, const char* text, bool readOnly);

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinClipInfo> clipInfo_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IKestrinEditTextActor> fields_[kFieldCount];
  InterfacePtr<IKestrinDropListActor> rating_;
  InterfacePtr<IUnknown> dragger_;
  ToolWindowToggle toggle_{kWindowJobSettings, "ClipInfoMenuItem", "Show &Clip Information", "Hide &Clip Information"};
};
