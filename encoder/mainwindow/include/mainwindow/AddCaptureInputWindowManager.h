#pragma once
// The Add Capture window's manager (CLSID_AddCaptureInputWindowManager,
// "AddCapture" in the manager registry; registered with the product as
// "AddCaptureInputWindowManager"): the user ticks audio and video, picks a
// device of each ticked kind, names the source and gives a live duration;
// "okay" hands the devices to the product's capture source, which gives the
// selected jobs a capture input of them.
//
// Roles: "AudioDeviceDropDown", "VideoDeviceDropDown" (the device lists,
// which reach the job factory through this manager), "AudioDeviceCheckBox",
// "VideoDeviceCheckBox", "SourceNameEdit", "editLiveDuration", "BaseWindow",
// "okay" (any actor answering IKestrinControlActor, a button's among them).
#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"
#include "kestrin/WindowOpenerFace.h"
#include "mainwindow/MainWindowClientFaces.h"

class AddCaptureInputWindowManager final
    : public AddFaces<AggregatableObject, IKestrinWindowManager, IKestrinAddCaptureWindow,
                      IKestrinDropListActorClient, IKestrinCheckBoxActorClient, IKestrinButtonActorClient,
                      IKestrinEditTextActorClient, IKestrinCaptureDeviceClient, ISiteInit> {
 public:
  // ISiteInit: the product's capture source and manager host; the first
  // failing step's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager: roles outside the table are refused.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // IKestrinAddCaptureWindow: a kind with devices starts ticked.
  HRESULT STDMETHODCALLTYPE ShowWindow() override;

  // A device chosen: its index and id ("None" is no device).
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* device) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override {
    return TextChanged(text, role);
  }
  // IKestrinCaptureDeviceClient: the product's job factory for the lists.
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;

  bool OkEnabled() const { return okEnabled_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // One kind of device: its list and check box, and what the user chose.
  struct Kind {
    InterfacePtr<IKestrinCaptureDeviceList> list;
    InterfacePtr<IKestrinCheckBoxActor> box;
    bool available = false;
    bool checked = false;
    long index = -1;
    InterfacePtr<ITextObject> device;
  };
  Kind* KindOf(const char* role);
  void UpdateAvailability();
  void UpdateOk();
  void Accept();

  InterfacePtr<IKestrinWindowOpener> product_;
  InterfacePtr<IKestrinCaptureSource> capture_;
  Kind audio_;
  Kind video_;
  InterfacePtr<IKestrinEditTextActor> sourceName_;
  InterfacePtr<IKestrinEditTextActor> liveDuration_;
  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<IKestrinControlActor> okay_;
  InterfacePtr<ITextObject> sourceText_;
  bool okEnabled_ = false;
};
