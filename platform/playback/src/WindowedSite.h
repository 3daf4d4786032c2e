#pragma once
// The windowed site: a place a player draws into. Attached to a window, it
// takes over that window's painting (through a subclass) until detached,
// and shows the frame its player last handed it. Its watchers hear of size
// and position changes; its property list carries what the client says of
// it ("channel", "LayoutGroup").
#include <windows.h>

#include <string>
#include <vector>

#include "FrameTarget.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

namespace playback {

class ClientEngine;

class WindowedSite final : public AddFaces<AggregatableObject, IKSOSite, IKSOSiteWindowed, IQvenFrameTarget> {
 public:
  WindowedSite() = default;

  // A site of the engine, told when it goes; with one reference for the caller.
  static WindowedSite* Create(ClientEngine* engine);

  // The engine is closing: the window is let go and the site shows nothing.
  void EngineClosed();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE Redraw() override;
  HRESULT STDMETHODCALLTYPE AddSiteWatcher(IKSOSiteWatcher* watcher) override;
  HRESULT STDMETHODCALLTYPE RemoveSiteWatcher(IKSOSiteWatcher* watcher) override;

  HRESULT STDMETHODCALLTYPE AttachWindow(HWND window) override;
  HRESULT STDMETHODCALLTYPE DetachWindow() override;
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE GetPaintCount(ULONG* count) override;
  HRESULT STDMETHODCALLTYPE GetShownFrame(ULONG* frame) override;
  HRESULT STDMETHODCALLTYPE IsShowing() override;
  HRESULT STDMETHODCALLTYPE Destroy() override;
  HRESULT STDMETHODCALLTYPE GetShownName(wchar_t* name, ULONG size) override;

  void STDMETHODCALLTYPE ShowFrame(const FrameState& frame) override;
  void STDMETHODCALLTYPE ClearFrame() override;

 private:
  ~WindowedSite() override;
  void STDMETHODCALLTYPE Shutdown() override;

  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
  void Paint();
  template <class Call>
  void TellWatchers(Call call);
  // Releases the watchers outside the list, each told first.
  void DropWatchers();

  ClientEngine* engine_ = nullptr;  // not held: the engine tells its sites when it closes
  HWND window_ = nullptr;
  std::vector<InterfacePtr<IKSOSiteWatcher>> watchers_;
  InterfacePtr<IKSOPropertyList> properties_;
  SIZE size_ = {0, 0};
  POINT position_ = {0, 0};
  FrameState frame_;
  bool destroyed_ = false;
  ULONG paintCount_ = 0;
  ULONG shownFrame_ = 0;
  std::wstring shownName_;
};

}  // namespace playback
