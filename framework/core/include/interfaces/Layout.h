#pragma once
// Faces of layouts and containers: laying children out, size requests of
// children, the layout state shared along the container chain, settable size
// limits and size locks.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_ILayout, 0xFC6DA820, 0x00EF, 0x11D4, 0x95, 0x08, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_ILayoutState, 0xDBC86F50, 0xFE97, 0x11D4, 0x82, 0xE1, 0x00, 0xD0, 0xB7, 0x4C, 0x2D, 0x25);
OSTREL_GUID(IID_IVYNUIVariableSizeConstraints, 0x8FA5A2BC, 0x1733, 0x46EB, 0xB8, 0x94, 0xF3, 0xE3, 0xF3, 0x34,
            0x83, 0xD8);
OSTREL_GUID(IID_ISizeLock, 0x6E402136, 0x8A60, 0x474A, 0x9A, 0x96, 0xAE, 0x37, 0x30, 0x5B, 0x0E, 0x6E);

struct ILayout : IUnknown {
  // 3: places the children inside the component's current size.
  virtual HRESULT STDMETHODCALLTYPE Layout() = 0;
  // 4: a child asks for a size; {-1, -1} withdraws its request.
  virtual HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) = 0;
};

struct ILayoutState : IUnknown {
  // 3: refreshes the state of the children that answer ILayoutState, in order.
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  // 4/5: a size an enclosing layout stores for the container (default 0, 0).
  virtual HRESULT STDMETHODCALLTYPE SetStoredSize(SIZE size) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStoredSize(SIZE* size) = 0;
  // 6: adds one child's limits (and its position) to the container's running
  // totals. `useMinimum`: the child's minimum stands for its preferred size.
  virtual HRESULT STDMETHODCALLTYPE Accumulate(SIZE childMin, SIZE childMax, SIZE childPreferred,
                                               POINT childPosition, SIZE* totalMin, SIZE* totalMax,
                                               SIZE* totalPreferred, BOOL useMinimum) = 0;
};

// The writable side of ISizeConstraints.
struct IVYNUIVariableSizeConstraints : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) = 0;  // 4
};

// Stacks of locks that fix a component's width or height (minimum and
// maximum alike); the top entry of each stack counts.
struct ISizeLock : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE PushWidthLock(long width) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE PushHeightLock(long height) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE PopWidthLock() = 0;               // 5: E_FAIL when empty
  virtual HRESULT STDMETHODCALLTYPE PopHeightLock() = 0;              // 6: E_FAIL when empty
};

OSTREL_INTERFACE_ID(ILayout, IID_ILayout);
OSTREL_INTERFACE_ID(ILayoutState, IID_ILayoutState);
OSTREL_INTERFACE_ID(IVYNUIVariableSizeConstraints, IID_IVYNUIVariableSizeConstraints);
OSTREL_INTERFACE_ID(ISizeLock, IID_ISizeLock);
