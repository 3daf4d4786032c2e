#pragma once
// The player engine's faces as the video window meets them: the host's
// registry of named players, a player's set-up and view, the display sites a
// player hands out (their window, size, properties, event target and video
// surface), and the notifications a player sends the window that uses a site.
// Slots the window does not call answer E_NOTIMPL.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PropertyList.h"
#include "interfaces/XmlElement.h"

OSTREL_MAKER_GUID(IID_IPlayerView, 0x00003700);
OSTREL_MAKER_GUID(IID_IPlayerNotifications, 0x00003701);
OSTREL_MAKER_GUID(IID_IFrameNotifications, 0x00003703);
OSTREL_MAKER_GUID(CLSID_PlayerRegistry, 0x00003706);
OSTREL_MAKER_GUID(IID_IPlayerRegistry, 0x00003706);
OSTREL_MAKER_GUID(IID_ISiteReadyNotifications, 0x00003712);
OSTREL_MAKER_GUID(IID_IPlayerEngine, 0x00000403);
OSTREL_MAKER_GUID(CLSID_SiteWindow, 0x00000D01);
OSTREL_MAKER_GUID(IID_ISiteWindow, 0x00000D01);
OSTREL_MAKER_GUID(IID_IDisplaySite, 0x00000D03);
OSTREL_MAKER_GUID(IID_ISiteEvents, 0x00000D04);
OSTREL_MAKER_GUID(IID_ISiteUser, 0x00000D05);
OSTREL_MAKER_GUID(IID_ISiteList, 0x00000D08);
OSTREL_MAKER_GUID(IID_ISiteSetting, 0x00000D0A);
OSTREL_MAKER_GUID(IID_IVideoDisplay, 0x00000D0B);
OSTREL_MAKER_GUID(IID_ISitePassThrough, 0x00000D10);
OSTREL_MAKER_GUID(IID_ISiteTransition, 0x00000D13);
OSTREL_GUID(IID_IPlayerSetup, 0x11C462B1, 0xC4F2, 0x11D5, 0xA6, 0xBE, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
// The face of a site's event target that its listeners register with.
OSTREL_GUID(IID_ISiteEventTarget, 0x6B0F3C21, 0x5D7A, 0x4E8B, 0x9C, 0x41, 0x2A, 0x73, 0xD5, 0x10, 0x8E, 0x64);

// Player kinds, the service ids a player is set up with.
OSTREL_GUID(kCropEditingPlayer, 0x381594A1, 0xBF65, 0x11D5, 0xA6, 0xBE, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(kVideoPreviewPlayer, 0x04694974, 0xBF67, 0x11D5, 0xA6, 0xBE, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

// Player states and events the window reacts to.
enum : long { kPlayerStopped = 2, kPlayerRunning = 3, kPlayerLastRunningState = 7 };
enum : unsigned short { kTransitionStart = 0, kTransitionEnd = 100 };
// The site event that asks for the site's surface to be painted.
enum : long { kSitePaintEvent = 8193 };

struct IPlayerRegistry : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Find(const char* name, IUnknown** player) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE ConfigurePlayer(IUnknown* player, IKSOXmlElement* element) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Register(const char* name, IUnknown* object) = 0;                // 5
};

struct IPlayerSetup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Setup(REFGUID kind, IKSOObjectFactory* factory) = 0;  // 3
};

// A player as the window that shows it sees it. The sinks are registered by
// the id of the notifications they take.
struct IPlayerView : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddSink(REFIID kind, IUnknown* sink) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveSink(REFIID kind, IUnknown* sink) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* identity) = 0;             // 5
  virtual HRESULT STDMETHODCALLTYPE SetDisplaySize(long width, long height) = 0;  // 6
};

// Answered by a player with the engine object whose factory makes site
// windows; no operations of its own.
struct IPlayerEngine : IUnknown {};

struct ISiteList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddSite(IUnknown* site) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveSite(IUnknown* site) = 0;  // 4
};

struct ISiteReadyNotifications : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SiteReady(IUnknown* site) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SiteGone(IUnknown* site) = 0;   // 4
  virtual HRESULT STDMETHODCALLTYPE SizeReset(IUnknown* site) = 0;  // 5
};

struct IPlayerNotifications : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StateChanged(LONG_PTR unused, long state) = 0;          // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }                      // 4
  virtual HRESULT STDMETHODCALLTYPE PlayerEvent(LONG_PTR unused, unsigned short code) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }                      // 6
  virtual HRESULT STDMETHODCALLTYPE PresentationBegins() = 0;                               // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }                      // 8
  virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }                      // 9
  virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }                     // 10
  virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }                     // 11
};

struct IFrameNotifications : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }  // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }  // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }  // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }  // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }  // 8
  virtual HRESULT STDMETHODCALLTYPE FirstFrame(long flag) = 0;         // 9
};

// The site window: a native child window the video is shown in.
struct ISiteWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateSiteWindow(DWORD style, HWND parent) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE CloseSiteWindow() = 0;                           // 4
};

// A display site. Its "name" and "channel" are C-string properties of its
// IKSOPropertyList.
struct IDisplaySite : IUnknown {
  // 3: the user's ISiteUser is told Attached; 4: Detached.
  virtual HRESULT STDMETHODCALLTYPE TakeUser(IUnknown* user) = 0;
  virtual HRESULT STDMETHODCALLTYPE DropUser() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) = 0;               // 5
  virtual HRESULT STDMETHODCALLTYPE SetSize(long width, long height) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE GetEventTarget(IUnknown** target) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE DetachEventTarget() = 0;                // 8
  virtual HRESULT STDMETHODCALLTYPE GetWindowHandle(HWND* window) = 0;      // 9
  virtual HRESULT STDMETHODCALLTYPE SetWatcher(IUnknown* watcher) = 0;      // 10
};

// The user of a site (the window that shows it).
struct ISiteUser : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Attached(IUnknown* site) = 0;                               // 3
  virtual HRESULT STDMETHODCALLTYPE Detached() = 0;                                             // 4
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG_PTR, LONG_PTR, POINT* position) = 0;       // 5
  // 6: `size` holds the proposal and receives the answer.
  virtual HRESULT STDMETHODCALLTYPE SizeChanging(LONG_PTR, LONG_PTR, SIZE* size) = 0;
};

// Site watchers and the listeners of a site's event target. A paint event
// (kSitePaintEvent) carries the site's video surface (IVideoSurface).
struct ISiteEvents : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WatchSite(IUnknown* site) = 0;                            // 3
  virtual HRESULT STDMETHODCALLTYPE OnSiteEvent(long code, LONG_PTR data, IUnknown* object) = 0;  // 4
};

struct ISiteEventTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddListener(ISiteEvents* listener) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(ISiteEvents* listener) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetSize(long width, long height) = 0;       // 5
  virtual HRESULT STDMETHODCALLTYPE Redraw() = 0;                               // 6
};

// A switch of the site or of its event target; Reset is the target's.
struct ISiteSetting : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Switch(long on) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;          // 4
};

struct IVideoDisplay : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowVideo() = 0;  // 3: a failure means not shown
  virtual HRESULT STDMETHODCALLTYPE HideVideo() = 0;  // 4
  virtual long STDMETHODCALLTYPE CheckVideo() = 0;    // 5: 0 when the video is gone
};

struct ISitePassThrough : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE PassThrough(LONG_PTR argument) = 0;  // 3
};

// Starts a transition described by the list ("type"); S_OK when accepted.
struct ISiteTransition : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StartTransition(IKSOPropertyList* settings) = 0;  // 3
};

// The 52-byte header a video surface takes with its pixels.
#pragma pack(push, 4)
struct VideoSurfaceHeader {
  DWORD size;
  LONG width;
  LONG height;
  WORD planes;
  WORD bitsPerPixel;
  DWORD compression;
  DWORD imageSize;
  LONG xPixelsPerMeter;
  LONG yPixelsPerMeter;
  DWORD coloursUsed;
  DWORD coloursImportant;
  DWORD reserved[3];
};
#pragma pack(pop)
static_assert(sizeof(VideoSurfaceHeader) == 52, "the surface header is 52 bytes");
inline constexpr DWORD kSurfaceArgb = 0x42475241;  // "ARGB"

OSTREL_GUID(IID_IVideoSurface, 0x6B0F3C22, 0x5D7A, 0x4E8B, 0x9C, 0x41, 0x2A, 0x73, 0xD5, 0x10, 0x8E, 0x64);
struct IVideoSurface : IUnknown {
  // 3: copies the pixels (top-down rows of header->width 32-bit values) from
  // the source rectangle into the destination rectangle of the surface.
  virtual HRESULT STDMETHODCALLTYPE Blit(const VideoSurfaceHeader* header, const BYTE* pixels, const RECT* source,
                                         const RECT* destination) = 0;
};

OSTREL_GUID(CLSID_VideoWindowService, 0xCE328D09, 0x0F09, 0x4AC1, 0x91, 0xA2, 0xAC, 0x4B, 0x6B, 0xDC, 0xE7, 0x51);
OSTREL_GUID(IID_IVideoSiteExchange, 0x1D2FE8EB, 0x7034, 0x4F85, 0xA5, 0x2F, 0x93, 0x74, 0xDC, 0xD3, 0xB7, 0xCD);

// The host's video-window service: takes over a site it holds for the
// component (the flag tells whether the site took the window as its user).
struct IVideoSiteTakeOver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TakeOver(IUnknown* component, SIZE* videoSize, double* zoom, long* flag,
                                             IUnknown** site) = 0;  // 3
};

// The window's side of the same id: gives its site back to the host.
struct IVideoSiteHandBack : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HandBack(HWND* window, SIZE* videoSize, double* zoom, long* flag,
                                             IUnknown** site) = 0;  // 3
};

OSTREL_INTERFACE_ID(IVideoSiteTakeOver, IID_IVideoSiteExchange);
OSTREL_INTERFACE_ID(IVideoSiteHandBack, IID_IVideoSiteExchange);
OSTREL_INTERFACE_ID(IPlayerRegistry, IID_IPlayerRegistry);
OSTREL_INTERFACE_ID(IPlayerSetup, IID_IPlayerSetup);
OSTREL_INTERFACE_ID(IPlayerView, IID_IPlayerView);
OSTREL_INTERFACE_ID(IPlayerEngine, IID_IPlayerEngine);
OSTREL_INTERFACE_ID(ISiteList, IID_ISiteList);
OSTREL_INTERFACE_ID(ISiteReadyNotifications, IID_ISiteReadyNotifications);
OSTREL_INTERFACE_ID(IPlayerNotifications, IID_IPlayerNotifications);
OSTREL_INTERFACE_ID(IFrameNotifications, IID_IFrameNotifications);
OSTREL_INTERFACE_ID(ISiteWindow, IID_ISiteWindow);
OSTREL_INTERFACE_ID(IDisplaySite, IID_IDisplaySite);
OSTREL_INTERFACE_ID(ISiteUser, IID_ISiteUser);
OSTREL_INTERFACE_ID(ISiteEvents, IID_ISiteEvents);
OSTREL_INTERFACE_ID(ISiteEventTarget, IID_ISiteEventTarget);
OSTREL_INTERFACE_ID(ISiteSetting, IID_ISiteSetting);
OSTREL_INTERFACE_ID(IVideoDisplay, IID_IVideoDisplay);
OSTREL_INTERFACE_ID(ISitePassThrough, IID_ISitePassThrough);
OSTREL_INTERFACE_ID(ISiteTransition, IID_ISiteTransition);
OSTREL_INTERFACE_ID(IVideoSurface, IID_IVideoSurface);
