#pragma once
// The file previewer: plays a media file, or a range of it, in the editor's
// video window through the playback engine qven3260 (loaded from the
// "Common\" folder of the DLL access paths). Play, pause and seek requests
// are queued and each runs from its own call of the engine's scheduler, in
// the order made; the engine's notifications go to one owner callback.
// Every step writes a trace line to the editor's log.
#include <windows.h>

#include <deque>
#include <memory>

#include "app/PlayerClientContext.h"
#include "app/PreviewCallback.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

inline constexpr HRESULT PREVIEW_E_NOT_OPEN = static_cast<HRESULT>(0x80040009L);
inline constexpr HRESULT PREVIEW_E_NOT_READY = static_cast<HRESULT>(0x80040004L);
inline constexpr HRESULT PREVIEW_E_FILE = static_cast<HRESULT>(0x80040008L);

struct PreviewOperation {
  enum Kind { kSeek = 0, kPause = 1, kPlay = 2 };
  int kind = kPlay;
  ULONG milliseconds = 0;  // seek only
  KSOCallbackHandle handle = 0;
};
// Three 32-bit fields in the 32-bit build; the scheduler's handle widens to
// a pointer's size in the 64-bit build.
static_assert(sizeof(PreviewOperation) == (sizeof(void*) == 4 ? 12 : 16), "PreviewOperation layout");

class CTKVFilePreviewer final
    : public AddFaces<AggregatableObject, IKSOSiteSupplier, IKSOSiteWatcher, IKSOClientAdviseSink, IKSOCallback,
                      IKSOPlayerErrorSink> {
 public:
  CTKVFilePreviewer() = default;

  // Loads the engine and makes its site, the player's context and the
  // player. PREVIEW_E_NOT_OPEN when the DLL or an entry is missing; any
  // failure leaves nothing loaded and nothing held.
  virtual HRESULT Init();
  // Lets go of everything Init made; harmless when there is nothing.
  virtual HRESULT Close();
  // The site draws into `window` until Close.
  virtual HRESULT AttachWindow(HWND window);
  // Not held.
  virtual HRESULT SetCallback(IPreviewCallback* owner);
  virtual HRESULT OpenURL(const char* url);
  virtual HRESULT Play();
  virtual HRESULT Pause();
  virtual HRESULT Seek(ULONG milliseconds);
  // Drops the pending requests, then stops the player.
  virtual HRESULT Stop();
  // Stops, then has the engine let go of the file.
  virtual HRESULT CloseFile(const char* fileSpec);
  virtual HRESULT DestroyPlayer();

  // The windowed site, while there is one (not referenced).
  IKSOSiteWindowed* GetSite() const { return site_.Get(); }
  // The engine, while there is one (not referenced).
  IKSOClientEngine* GetEngine() const { return engine_; }
  ULONG PendingOperationCount() const { return static_cast<ULONG>(pending_.size()); }

  // Site supplier.
  HRESULT STDMETHODCALLTYPE SitesNeeded(ULONG requestId, IKSOPropertyList* properties) override;
  HRESULT STDMETHODCALLTYPE SitesNotNeeded(ULONG requestId) override;
  HRESULT STDMETHODCALLTYPE BeginChangeLayout() override;
  HRESULT STDMETHODCALLTYPE DoneChangeLayout() override;
  // Site watcher.
  HRESULT STDMETHODCALLTYPE AttachSite(IKSOSite* site) override;
  HRESULT STDMETHODCALLTYPE DetachSite() override;
  HRESULT STDMETHODCALLTYPE ChangingPosition(LONG oldX, LONG oldY, const POINT* newPosition) override;
  HRESULT STDMETHODCALLTYPE ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) override;
  // Advise sink.
  HRESULT STDMETHODCALLTYPE OnPosLength(ULONG position, ULONG length) override;
  HRESULT STDMETHODCALLTYPE OnPresentationOpened() override;
  HRESULT STDMETHODCALLTYPE OnPresentationClosed() override;
  HRESULT STDMETHODCALLTYPE OnStatisticsChanged() override;
  HRESULT STDMETHODCALLTYPE OnPreSeek(ULONG oldTime, ULONG newTime) override;
  HRESULT STDMETHODCALLTYPE OnPostSeek(ULONG oldTime, ULONG newTime) override;
  HRESULT STDMETHODCALLTYPE OnStop() override;
  HRESULT STDMETHODCALLTYPE OnPause(ULONG time) override;
  HRESULT STDMETHODCALLTYPE OnBegin(ULONG time) override;
  HRESULT STDMETHODCALLTYPE OnBuffering(ULONG flags, UINT16 percentComplete) override;
  HRESULT STDMETHODCALLTYPE OnContacting(const char* hostName) override;
  // Scheduler callback: runs the first pending request.
  HRESULT STDMETHODCALLTYPE Func() override;
  // Error sink.
  HRESULT STDMETHODCALLTYPE ErrorOccurred(UINT8 severity, ULONG code, ULONG userCode, const char* userText,
                                          const char* moreInfoUrl) override;

 private:
  ~CTKVFilePreviewer() override = default;
  void STDMETHODCALLTYPE Shutdown() override { Close(); }

  HRESULT InitSteps();
  HRESULT CreateWindowedSite();
  HRESULT CreatePlayer();
  HRESULT Request(int kind, ULONG milliseconds, const char* name);
  HRESULT ScheduleOperation(std::unique_ptr<PreviewOperation>& operation);
  HRESULT CancelAllPendingOperations();
  HRESULT PerformNextScheduledOperation();
  HRESULT PerformScheduledOperation(const PreviewOperation& operation);
  HRESULT CloseEngineFile(const char* fileSpec);
  // The engine's face `iid`, or null.
  template <class Face>
  InterfacePtr<Face> EngineFace() const;

  HMODULE module_ = nullptr;
  CreateEngineProc createEngine_ = nullptr;
  CloseEngineProc closeEngine_ = nullptr;
  // The reference CreateEngine gave, which CloseEngine takes back.
  IKSOClientEngine* engine_ = nullptr;
  InterfacePtr<IKSOPlayer> player_;
  InterfacePtr<IKSOSiteWindowed> site_;
  InterfacePtr<CPlayerClientContext> context_;
  IPreviewCallback* owner_ = nullptr;
  std::deque<std::unique_ptr<PreviewOperation>> pending_;
  bool urlOpen_ = false;
  bool windowAttached_ = false;
  bool siteGiven_ = false;
  ULONG siteRequestId_ = 0;
};
