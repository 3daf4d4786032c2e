#pragma once
// Actors of the main window's preview area. MediaWindowActor sizes a video
// display to the selected input's video format: it keeps the frame size and
// the player display size an input states, and answers the video size and
// the factor the video is scaled by to fit its control. VideoWindowActor only
// registers its video control with its manager.
#include "core/com/Guid.h"
#include "interfaces/Component.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/ManagedActor.h"
#include "kestrin/VideoWindowControlFace.h"

OSTREL_GUID(CLSID_MediaWindowActor, 0x72035B7D, 0x9467, 0x4F59, 0xAE, 0x6A, 0x14, 0x0C, 0x98, 0xE6, 0x09, 0xDE);
OSTREL_GUID(CLSID_VideoWindowActor, 0xF1439E1F, 0x4CE9, 0x4715, 0xB6, 0xFD, 0xC4, 0xBB, 0x80, 0xDE, 0x29, 0x4F);
OSTREL_GUID(IID_IKestrinMediaWindowActor, 0xD6115AED, 0x4651, 0x4AD8, 0x8B, 0x75, 0x05, 0xAF, 0x2A, 0x1B, 0x02, 0x00);
OSTREL_GUID(IID_IKestrinVideoWindowActor, 0x3B06CDC7, 0x555A, 0x4758, 0x86, 0x06, 0x4C, 0x5D, 0xB0, 0x68, 0xF0, 0xF4);
OSTREL_GUID(IID_IKestrinVideoWindowClient, 0x25F7CE02, 0x3594, 0x4D8C, 0x85, 0x02, 0x2E, 0xAD, 0x20, 0x38, 0x7B, 0x4E);
// The face of the display object a manager hands the actor.
OSTREL_GUID(IID_IMediaDisplay, 0x8EFB6B82, 0x3E05, 0x44DA, 0x9B, 0x1D, 0xB9, 0xB5, 0x27, 0xB3, 0xC9, 0x23);

struct IMediaDisplay : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFirst(LONG_PTR value) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE SetSecond(LONG_PTR value) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input, LONG_PTR value) = 0;  // 5
};

struct IKestrinMediaWindowActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) = 0;    // 3: null allowed
  virtual HRESULT STDMETHODCALLTYPE SetDisplay(IUnknown* display) = 0;  // 4: null allowed
  // 5: an "UncompressedVideo" input gives the sizes; the display gets the input.
  virtual HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input, LONG_PTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplaySecond(LONG_PTR value) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetDisplayFirst(LONG_PTR value) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE SetMediaValue(LONG_PTR value) = 0;     // 8
  // 9: at most 1; 1 for a video of no size.
  virtual HRESULT STDMETHODCALLTYPE GetScaleFactor(double* factor) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVideoSize(long* width, long* height) = 0;  // 10
};

struct IKestrinVideoWindowActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3: E_FAIL
};

OSTREL_INTERFACE_ID(IMediaDisplay, IID_IMediaDisplay);
OSTREL_INTERFACE_ID(IKestrinMediaWindowActor, IID_IKestrinMediaWindowActor);
OSTREL_INTERFACE_ID(IKestrinVideoWindowActor, IID_IKestrinVideoWindowActor);

class MediaWindowActor final : public ManagedActor<IKestrinMediaWindowActor> {
 public:
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override;
  HRESULT STDMETHODCALLTYPE SetDisplay(IUnknown* display) override;
  HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input, LONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE SetDisplaySecond(LONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE SetDisplayFirst(LONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE SetMediaValue(LONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE GetScaleFactor(double* factor) override;
  HRESULT STDMETHODCALLTYPE GetVideoSize(long* width, long* height) override;

 protected:
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;

 private:
  // The player display size when both values are known, else the frame size.
  SIZE VideoSize() const;

  InterfacePtr<IVideoWindowControl> media_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<IUnknown> source_;
  InterfacePtr<IMediaDisplay> display_;
  SIZE frame_{};
  SIZE player_{};
};

class VideoWindowActor final : public ManagedActor<IKestrinVideoWindowActor> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_FAIL; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinVideoWindowClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override { component_.Release(); }

 private:
  InterfacePtr<IOstrelComponent> component_;
};
