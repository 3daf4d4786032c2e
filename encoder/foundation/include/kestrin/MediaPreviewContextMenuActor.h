#pragma once
// The preview area's context menu: its eight items show or hide the four
// previews (audio input, audio output, video input, video output) through
// the "Main" manager. The actor is attached to the menu and to each item; at
// opening it shows, for each preview, the item that changes it.
#include <array>

#include "core/com/Guid.h"
#include "interfaces/Component.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Events.h"
#include "kestrin/KestrinPreferences.h"
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_MediaPreviewContextMenuActor, 0x7DB5FE56, 0xA224, 0x4414, 0xAF, 0xE3, 0xB9, 0xEE, 0x84, 0xE2, 0xBC,
            0x1E);
OSTREL_GUID(IID_IKestrinVideoWindowActorClient, 0x0F11CAD0, 0xD8CE, 0x479B, 0x8F, 0xF5, 0x05, 0x93, 0x78, 0x52, 0x68,
            0xDA);

// Answered by the "Main" manager. Previews in the order audio input, audio
// output, video input, video output.
struct IKestrinVideoWindowActorClient : IUnknown {
  virtual BOOL STDMETHODCALLTYPE IsAudioInputShown() = 0;       // 3
  virtual BOOL STDMETHODCALLTYPE IsAudioOutputShown() = 0;      // 4
  virtual BOOL STDMETHODCALLTYPE IsVideoInputShown() = 0;       // 5
  virtual BOOL STDMETHODCALLTYPE IsVideoOutputShown() = 0;      // 6
  virtual HRESULT STDMETHODCALLTYPE ShowAudioInput(long show) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE ShowAudioOutput(long show) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE ShowVideoInput(long show) = 0;   // 9
  virtual HRESULT STDMETHODCALLTYPE ShowVideoOutput(long show) = 0;  // 10
};
OSTREL_INTERFACE_ID(IKestrinVideoWindowActorClient, IID_IKestrinVideoWindowActorClient);

class MediaPreviewContextMenuActor final
    : public ActorWith<IContextMenuHandler, IActivateListener, IMenuListener> {
 public:
  static constexpr int kPreviews = 4;

  // Finds the "Main" manager's preview client and makes the preferences;
  // any failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  // Registers with the context-menu service once, and keeps an item of one
  // of the eight roles.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  // An item it does not hold is logged as a warning.
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown* sender, const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown* sender, const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown* sender, const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown* sender, const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown* sender, const MouseEvent* event) override;

  // Each preview's show item is visible while it is hidden, its hide item
  // while it is shown.
  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) override;
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

  POINT LastPosition() const { return lastPosition_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT Record(const MouseEvent* event);
  BOOL IsShown(int preview);
  HRESULT Show(int preview, long show);

  InterfacePtr<IKestrinVideoWindowActorClient> client_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IContextMenuService> menuService_;
  // Per preview: the show item, then the hide item.
  std::array<InterfacePtr<IOstrelComponent>, 2 * kPreviews> items_;
  POINT lastPosition_{};
};
