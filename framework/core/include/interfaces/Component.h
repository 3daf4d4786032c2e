#pragma once
// The interfaces every component answers: its place in the component tree,
// visibility and enabled state (own and inherited from the parent), position
// and size, its site, accessibility description and size limits.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

struct IComponentContainer;

OSTREL_GUID(IID_IOstrelComponent, 0x3978E261, 0xB315, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
// Answered with the IOstrelComponent table; there is no separate interface.
OSTREL_GUID(IID_IOstrelComponentEx, 0x6D37DFA1, 0x59AE, 0x11D4, 0x93, 0x1A, 0x00, 0xD0, 0xB7, 0xBA, 0xAE, 0xE7);
OSTREL_GUID(IID_IInheritedState, 0xC2B54410, 0xAEBC, 0x4E5B, 0xA6, 0x53, 0x27, 0x6D, 0x62, 0xFD, 0xA6, 0xDF);
OSTREL_GUID(IID_ISiteInit, 0xFCB59961, 0xB347, 0x11D3, 0x87, 0xEB, 0x00, 0x90, 0x27, 0x90, 0x2B, 0x2D);
OSTREL_GUID(IID_IAccessibleInfo, 0x55BAE924, 0x365E, 0x424C, 0xA9, 0xC0, 0x89, 0x47, 0xCE, 0x11, 0x91, 0xA2);
OSTREL_GUID(IID_ISizeConstraints, 0x1B171AC0, 0x1490, 0x11D4, 0x95, 0x0D, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IParentMoved, 0x021C9B17, 0xD24A, 0x418A, 0xB2, 0x82, 0x2C, 0x10, 0x06, 0xBC, 0x3D, 0x29);

// Positions are in the parent's coordinates. "Shown" means visible by its own
// bit and by every ancestor; "effectively enabled" likewise.
struct IOstrelComponent : IUnknown {
  // 3: the parent's container, AddRef'd; E_FAIL without a parent.
  virtual HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** parent) = 0;
  // 4: moves the component into `parent` (null: out of its parent).
  virtual HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* parent) = 0;
  // 5: S_FALSE (1) when already visible, S_OK when already hidden; otherwise
  // the class's own result for the change.
  virtual HRESULT STDMETHODCALLTYPE SetVisible(BOOL visible) = 0;
  virtual BOOL STDMETHODCALLTYPE IsVisible() = 0;               // 6: own bit
  virtual BOOL STDMETHODCALLTYPE IsShown() = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(BOOL enabled) = 0;  // 8
  virtual BOOL STDMETHODCALLTYPE IsEnabled() = 0;               // 9: own bit
  virtual BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() = 0;    // 10
  virtual HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) = 0;   // 11
  virtual HRESULT STDMETHODCALLTYPE SetPosition(POINT position) = 0;    // 12
  virtual HRESULT STDMETHODCALLTYPE MoveBy(POINT delta) = 0;            // 13
  virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) = 0;            // 14
  virtual HRESULT STDMETHODCALLTYPE SetSize(SIZE size) = 0;             // 15
  virtual HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) = 0;  // 16
};

// The parent's side of visibility and enabled state, told to each child.
struct IInheritedState : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetParentVisible(BOOL visible) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetParentEnabled(BOOL enabled) = 0;  // 4
};

// Given the host context (an object answering IKSOObjectFactory) once, after
// creation.
struct ISiteInit : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) = 0;  // 3
};

// Accessibility description; role numbers are those of Active Accessibility.
struct IAccessibleInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetId(long* id) = 0;              // 3
  virtual HRESULT STDMETHODCALLTYPE GetName(ITextObject** name) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE GetValue(ITextObject** value) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE GetRole(long* role) = 0;          // 6
  virtual HRESULT STDMETHODCALLTYPE GetState(long* state) = 0;        // 7
};

struct ISizeConstraints : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) = 0;  // 4
};

// Answered by children that own a native window: an ancestor moved, so the
// window must be placed again.
struct IParentMoved : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ParentMoved() = 0;  // 3
};

OSTREL_INTERFACE_ID(IOstrelComponent, IID_IOstrelComponent);
OSTREL_INTERFACE_ID(IInheritedState, IID_IInheritedState);
OSTREL_INTERFACE_ID(ISiteInit, IID_ISiteInit);
OSTREL_INTERFACE_ID(IAccessibleInfo, IID_IAccessibleInfo);
OSTREL_INTERFACE_ID(ISizeConstraints, IID_ISizeConstraints);
OSTREL_INTERFACE_ID(IParentMoved, IID_IParentMoved);
