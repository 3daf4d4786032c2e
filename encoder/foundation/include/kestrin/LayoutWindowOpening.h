#pragma once
// Opening a layout as a window component of its own: a window or popup
// window class made through the context (the host leads both to the modal
// helper), opened from a layout, then run modally or shown.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/LayoutDialogFaces.h"

OSTREL_GUID(CLSID_LayoutWindowComponent, 0x3EE57D40, 0x1172, 0x11D4, 0x95, 0x23, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(CLSID_LayoutPopupWindowComponent, 0x5DB77C82, 0xA0AB, 0x4476, 0x8E, 0x6D, 0x64, 0xB6, 0x58, 0x38,
            0xF4, 0xDF);
enum class WindowKind : int { Window = 0, Popup = 1 };

// `owner` null: the host's root container. With a document the layout is
// opened from it, without one from the layout file `source` through the
// context. A modal window writes 2 to `resultCode` first and runs through
// IModalDialog (E_FAIL without a result-code pointer); a modeless one is
// shown, without a modal loop, and the component handed out in `window`.
// `extra` has no use here; it is kept for the callers' form of the call.
HRESULT CreateLayoutWindowEx(IKSOObjectFactory* context, IUnknown* document, const char* source,
                             const char* layoutName, long* resultCode, LONG_PTR extra, bool modal,
                             IUnknown** window, WindowKind kind, IComponentContainer* owner);
// A modal window of kind Window without a document.
HRESULT CreateLayoutWindowComponent(IKSOObjectFactory* context, const char* source, const char* layoutName,
                                    long* resultCode, LONG_PTR extra, IComponentContainer* owner);
inline HRESULT OpenLayoutWindowForward(IKSOObjectFactory* context, const char* source, const char* layoutName,
                                       long* resultCode, LONG_PTR extra, IComponentContainer* owner) {
  return CreateLayoutWindowComponent(context, source, layoutName, resultCode, extra, owner);
}
// The same, owned by the top-level host window of `component`; E_FAIL when
// it has none.
HRESULT OpenLayoutWindowFor(IKSOObjectFactory* context, const char* source, const char* layoutName,
                            long* resultCode, LONG_PTR extra, IUnknown* component);

// Builds a menu item of `kind` ("menuitem" by default) in `container` from a
// new element with "text", "actor" and "role"; an image name becomes
// "enabledimg" of a menu item and "enabledonimg" and "enabledoffimg" of
// other kinds.
HRESULT CreateMenuItemComponent(IUnknown* container, IKSOObjectFactory* context, const char* text,
                                const char* actorName, const char* role, const char* kind = "menuitem",
                                const char* imageName = nullptr);
