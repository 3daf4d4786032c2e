#pragma once
// "AudioCaptureDeviceDropListActor" and "VideoCaptureDeviceDropListActor": a
// drop-down list of "None" and the encoder SDK's capture devices of one
// kind, registered with the manager named by the list's "manager" attribute
// under its "role". The devices are listed through the job factory that the
// manager hands out as IKestrinCaptureDeviceClient; a choice is told to the
// manager's IKestrinDropListActorClient with the chosen device's id.
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "interfaces/ListItems.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagedActor.h"

class CaptureDeviceListActor : public ManagedActor<IKestrinCaptureDeviceList, ISelectionListener> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE FillDevices() override;
  long STDMETHODCALLTYPE GetItemCount() override;
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE GetSelectedDevice(ITextObject** device) override;
  HRESULT STDMETHODCALLTYPE SelectDevice(ITextObject* device) override;

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;

 protected:
  // The list's kind: its face, the SDK's media type and the device's key.
  CaptureDeviceListActor(REFIID face, const char* mediaType, const char* idKey)
      : face_(face), mediaType_(mediaType), idKey_(idKey) {}
  REFIID ClientId() const override { return IID_IKestrinDropListActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;
  void OnRegistered(IKSOXmlElement*) override { FillDevices(); }

 private:
  HRESULT AddItem(const char* text);

  const GUID& face_;
  const char* mediaType_;
  const char* idKey_;
  InterfacePtr<IListItems> items_;
  InterfacePtr<IDropDownList> dropDown_;
  InterfacePtr<IOstrelComponent> component_;
};

class AudioCaptureDeviceDropListActor final : public CaptureDeviceListActor {
 public:
  AudioCaptureDeviceDropListActor()
      : CaptureDeviceListActor(IID_IKestrinAudioCaptureDeviceList, "audioCapture", "audioDeviceID") {}
};

class VideoCaptureDeviceDropListActor final : public CaptureDeviceListActor {
 public:
  VideoCaptureDeviceDropListActor()
      : CaptureDeviceListActor(IID_IKestrinVideoCaptureDeviceList, "videoCapture", "videoDeviceID") {}
};
