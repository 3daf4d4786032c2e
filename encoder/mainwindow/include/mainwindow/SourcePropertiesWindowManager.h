#pragma once
// The "Source Properties" window ("SourceProps"; registered with the
// product as "SourcePropertiesWindowManager"): a text description of the
// selected job's input (its kind, file and size or capture devices, its
// duration and one block per track). GUI thread only.
//
// Roles: "BasicWindow" (window), "MainText" (static text, the
// description), "SourcePropsMenuItem" (menu item), "SourcePropsBtn" (check
// box), "dragger", "Close" (button); any other role is refused.
#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowOpenerFace.h"
#include "mainwindow/SelectionWindowManagerFace.h"
#include "mainwindow/ToolWindowToggle.h"

OSTREL_GUID(CLSID_SourcePropertiesWindowManager, 0x13F26862, 0xC673, 0x11D5, 0x93, 0x82, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);

// The window's title and text for an input bag (null: none selected).
struct SourceDescription {
  std::string title;
  std::string text;
};
SourceDescription DescribeSource(ITypedPropertyBag* input, bool several);

class SourcePropertiesWindowManager final
    : public AddFaces<AggregatableObject, IKestrinSelectionWindowManager, IKestrinBasicWindowActorClient,
                      IKestrinButtonActorClient, IKestrinCheckBoxActorClient, IKestrinMenuActorClient, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // ISiteInit: the product's view and the registration; the first failure.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Show(LONG show) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Reserved7() override { return S_OK; }
  // An ITypedPropertyBag* (the first input).
  HRESULT STDMETHODCALLTYPE SetSelected(void* input, LONG several) override;
  BOOL STDMETHODCALLTYPE IsVisible() override { return toggle_.IsVisible(); }

  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinProductView> view_;
  InterfacePtr<IKestrinStaticTextActor> text_;
  InterfacePtr<IUnknown> others_[2];  // "dragger", "Close": kept while registered
  ToolWindowToggle toggle_{kWindowSourceProperties, "SourcePropsMenuItem", "Show Source Properties",
                           "Hide Source Properties"};
};
