#pragma once
// The faces of the playback engine qven3260 (in the program's "Common\"
// folder). Entries: SetDLLAccessPath (block), CreateEngine (out engine),
// CloseEngine (engine).
//
// Operations named by their place count QueryInterface as the first, so the
// engine's fourth operation is the first one after IUnknown's three. Slot
// numbers below are the vtable slots (0 being QueryInterface).
//
// Choices this engine makes where its callers leave them open:
// - A player opens a path, "file://" and a "?start=S&end=E" query (seconds)
//   allowed; positions and lengths it reports count from the range's start.
//   Opening reads the file's duration and video size and closes it again:
//   nothing of the file stays open between calls.
// - The opened notification, ticks and the end of playback arrive through
//   the engine's scheduler, on the thread that created the engine, from its
//   hidden window; a tick comes about every 66 ms while playing.
// - Video size: the first video stream's type-specific data (16-bit width at
//   12, height at 14); a video stream without it shows at 320 x 240; a file
//   without video reports no size.
// - The site request carries "name" = "video" and no "playto".
// - An unreadable file is reported to the error sinks with severity 1 and the
//   reader's result, and OpenURL returns that result.
#include <windows.h>

#include <cstdint>

#include "core/com/Guid.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PropertyList.h"

OSTREL_MAKER_GUID(IID_IKSOClientEngine, 0x00000100);
OSTREL_MAKER_GUID(IID_IKSOPlayer, 0x00000101);
OSTREL_MAKER_GUID(IID_IKSOClientAdviseSink, 0x00000102);
OSTREL_MAKER_GUID(IID_IKSOCallback, 0x00000103);
OSTREL_MAKER_GUID(IID_IKSOPlayerErrorSink, 0x00000801);
OSTREL_MAKER_GUID(IID_IKSOErrorSinkControl, 0x00000802);
OSTREL_GUID(IID_IKSOScheduler, 0x57DFD0E2, 0xC76E, 0x11D1, 0x8B, 0x5C, 0x00, 0x60, 0x08, 0x06, 0x55, 0x52);
// The windowed site's class is also its first face's id.
OSTREL_MAKER_GUID(IID_IKSOSite, 0x00000D01);
OSTREL_MAKER_GUID(CLSID_KSOSiteWindowed, 0x00000D01);
OSTREL_MAKER_GUID(IID_IKSOSiteWindowed, 0x00000D03);
OSTREL_MAKER_GUID(IID_IKSOSiteWatcher, 0x00000D05);
OSTREL_MAKER_GUID(IID_IKSOSiteSupplier, 0x00000D07);
OSTREL_MAKER_GUID(IID_IKSOSiteManager, 0x00000D08);
// The file-system object and the request are made by class id through the
// engine's factory, and wear faces of the same ids.
OSTREL_MAKER_GUID(IID_IKSOFileObject, 0x00000200);
OSTREL_MAKER_GUID(CLSID_KSOFileSystemObject, 0x00000207);
OSTREL_MAKER_GUID(IID_IKSOFileSystemObject, 0x00000207);
OSTREL_MAKER_GUID(IID_IKSOObjectReceiver, 0x00000208);
OSTREL_MAKER_GUID(CLSID_KSORequest, 0x00000213);
OSTREL_MAKER_GUID(IID_IKSORequest, 0x00000213);
OSTREL_MAKER_GUID(IID_IKSOFileStat, 0x0000021A);

namespace playback {

// Results of the engine.
inline constexpr HRESULT KSO_E_NOT_OPEN = static_cast<HRESULT>(0x80040009L);
inline constexpr HRESULT KSO_E_NOT_INITIALIZED = static_cast<HRESULT>(0x80040004L);

}  // namespace playback

// A scheduler entry; 0 is never handed out. Pointer-sized, as are window
// handles, so that 64-bit builds keep whatever a caller stores in it.
using KSOCallbackHandle = ULONG_PTR;

struct IKSOPlayer;

struct IKSOCallback : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Func() = 0;  // 3
};
OSTREL_INTERFACE_ID(IKSOCallback, IID_IKSOCallback);

// Callbacks run on the engine's thread from its hidden window, in the order
// of their due times, entries of the same time in the order entered.
struct IKSOScheduler : IUnknown {
  // Holds a reference on the callback until it ran or was removed; 0 when
  // the entry cannot be made.
  virtual KSOCallbackHandle STDMETHODCALLTYPE RelativeEnter(IKSOCallback* callback, ULONG milliseconds) = 0;  // 3
  // E_INVALIDARG for a handle that is not (or no longer) entered.
  virtual HRESULT STDMETHODCALLTYPE Remove(KSOCallbackHandle handle) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOScheduler, IID_IKSOScheduler);

struct IKSOClientEngine : IUnknown {
  // The fourth operation. The engine does not hold its players: a player
  // lives while its client holds it, or until the engine closes.
  virtual HRESULT STDMETHODCALLTYPE CreatePlayer(IKSOPlayer** player) = 0;  // 3
  // The players alive.
  virtual ULONG STDMETHODCALLTYPE GetPlayerCount() = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOClientEngine, IID_IKSOClientEngine);

// Times are milliseconds.
struct IKSOClientAdviseSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnPosLength(ULONG position, ULONG length) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE OnPresentationOpened() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE OnPresentationClosed() = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE OnStatisticsChanged() = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE OnPreSeek(ULONG oldTime, ULONG newTime) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE OnPostSeek(ULONG oldTime, ULONG newTime) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE OnStop() = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE OnPause(ULONG time) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE OnBegin(ULONG time) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE OnBuffering(ULONG flags, UINT16 percentComplete) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE OnContacting(const char* hostName) = 0;  // 13
};
OSTREL_INTERFACE_ID(IKSOClientAdviseSink, IID_IKSOClientAdviseSink);

struct IKSOPlayerErrorSink : IUnknown {
  // Texts may be null.
  virtual HRESULT STDMETHODCALLTYPE ErrorOccurred(UINT8 severity, ULONG code, ULONG userCode, const char* userText,
                                                  const char* moreInfoUrl) = 0;  // 3
};
OSTREL_INTERFACE_ID(IKSOPlayerErrorSink, IID_IKSOPlayerErrorSink);

struct IKSOErrorSinkControl : IUnknown {
  // The sink hears errors of severity `lowSeverity` to `highSeverity`.
  virtual HRESULT STDMETHODCALLTYPE AddErrorSink(IKSOPlayerErrorSink* sink, UINT8 lowSeverity, UINT8 highSeverity) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveErrorSink(IKSOPlayerErrorSink* sink) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOErrorSinkControl, IID_IKSOErrorSinkControl);

struct IKSOSite;

// Told of a site's changes before they take effect.
struct IKSOSiteWatcher : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AttachSite(IKSOSite* site) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE DetachSite() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ChangingPosition(LONG oldX, LONG oldY, const POINT* newPosition) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) = 0;  // 6
};
OSTREL_INTERFACE_ID(IKSOSiteWatcher, IID_IKSOSiteWatcher);

struct IKSOSite : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetSize(SIZE size) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetPosition(POINT position) = 0;  // 6
  // Paints the attached window now.
  virtual HRESULT STDMETHODCALLTYPE Redraw() = 0;  // 7
  // The ninth operation. The site holds the watcher until it is removed or
  // the site is destroyed.
  virtual HRESULT STDMETHODCALLTYPE AddSiteWatcher(IKSOSiteWatcher* watcher) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE RemoveSiteWatcher(IKSOSiteWatcher* watcher) = 0;  // 9
};
OSTREL_INTERFACE_ID(IKSOSite, IID_IKSOSite);

struct IKSOSiteWindowed : IUnknown {
  // The site draws into the window (which stays the caller's) until detached.
  virtual HRESULT STDMETHODCALLTYPE AttachWindow(HWND window) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE DetachWindow() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) = 0;  // 5
  // How often the site has painted its window.
  virtual HRESULT STDMETHODCALLTYPE GetPaintCount(ULONG* count) = 0;  // 6
  // The frame number shown last (frames of 40 ms from the range's start).
  virtual HRESULT STDMETHODCALLTYPE GetShownFrame(ULONG* frame) = 0;  // 7
  // Whether the site shows a presentation: S_OK or S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE IsShowing() = 0;  // 8
  // The tenth operation: detaches the window, the watchers and the players;
  // the object lives on until released but shows nothing.
  virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;  // 9
  // The file name shown last (the name the user knows, though the player
  // was given its short form), cut to `size` characters with its end; the
  // empty text when nothing was shown.
  virtual HRESULT STDMETHODCALLTYPE GetShownName(wchar_t* name, ULONG size) = 0;  // 10
};
OSTREL_INTERFACE_ID(IKSOSiteWindowed, IID_IKSOSiteWindowed);

// The player's client asks for sites through this face of its context.
struct IKSOSiteSupplier : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SitesNeeded(ULONG requestId, IKSOPropertyList* properties) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SitesNotNeeded(ULONG requestId) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE BeginChangeLayout() = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE DoneChangeLayout() = 0;  // 6
};
OSTREL_INTERFACE_ID(IKSOSiteSupplier, IID_IKSOSiteSupplier);

// The player's sites: it draws into every one added.
struct IKSOSiteManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddSite(IKSOSite* site) = 0;  // 3
  // E_INVALIDARG for a site not added.
  virtual HRESULT STDMETHODCALLTYPE RemoveSite(IKSOSite* site) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOSiteManager, IID_IKSOSiteManager);

struct IKSOPlayer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClientEngine(IKSOClientEngine** engine) = 0;  // 3
  // The context answers the site supplier; held until the player closes.
  virtual HRESULT STDMETHODCALLTYPE SetClientContext(IUnknown* context) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE AddAdviseSink(IKSOClientAdviseSink* sink) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE RemoveAdviseSink(IKSOClientAdviseSink* sink) = 0;  // 6
  // The eighth operation. Closes what was open, reads the new file (its
  // failure goes to the error sinks too) and announces it opened through
  // the scheduler; it starts paused at the range's start.
  virtual HRESULT STDMETHODCALLTYPE OpenURL(const char* url) = 0;  // 7
  // KSO_E_NOT_OPEN without a presentation, for these four.
  virtual HRESULT STDMETHODCALLTYPE Begin() = 0;  // 8
  // Back to the range's start; OnStop only when it was playing.
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE Pause() = 0;  // 10
  // Clamped to the length.
  virtual HRESULT STDMETHODCALLTYPE Seek(ULONG milliseconds) = 0;  // 11
  // S_OK when nothing plays (no presentation, stopped, paused), else S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE IsDone() = 0;  // 12
  virtual ULONG STDMETHODCALLTYPE GetCurrentPlayTime() = 0;  // 13
};
OSTREL_INTERFACE_ID(IKSOPlayer, IID_IKSOPlayer);

// The request for a file-system object: a URL or plain path.
struct IKSORequest : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetURL(const char* url) = 0;  // 3
  // The text stays the request's; null before SetURL.
  virtual HRESULT STDMETHODCALLTYPE GetURL(const char** url) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSORequest, IID_IKSORequest);

// Where a file-system object delivers the object it made for a request.
struct IKSOObjectReceiver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ObjectReady(HRESULT status, IUnknown* object) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE DirObjectReady(HRESULT status, IUnknown* object) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOObjectReceiver, IID_IKSOObjectReceiver);

// Makes the file object of a request's path and hands it to the receiver
// (with status 0x80040008 and no object when the path names no file).
struct IKSOFileSystemObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetReceiver(IKSOObjectReceiver* receiver) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE InitObject(IKSORequest* request) = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOFileSystemObject, IID_IKSOFileSystemObject);

// One file as the engine knows it. Close lets go of it: since the engine
// keeps no handle on a file between calls, nothing stays open to close;
// KSO_E_NOT_OPEN when closed already.
struct IKSOFileObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFilename(const char** name) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;  // 4
};
OSTREL_INTERFACE_ID(IKSOFileObject, IID_IKSOFileObject);

struct IKSOFileStat : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSize(ULONGLONG* size) = 0;  // 3
};
OSTREL_INTERFACE_ID(IKSOFileStat, IID_IKSOFileStat);

// The DLL's entries. CloseEngine shuts the engine down (its players stop,
// its sites let go of their windows, its scheduler forgets its entries) and
// releases the reference CreateEngine gave.
using CreateEngineProc = HRESULT(__cdecl*)(IKSOClientEngine** engine);
using CloseEngineProc = HRESULT(__cdecl*)(IKSOClientEngine* engine);
