/*
 * Declares the COM contracts between event sources and their listeners. A listener is registered
 * as a plain IUnknown, and the event interfaces it answers decide which notifications reach it, so
 * one registration can serve several kinds of event. Many notifications carry just the sender,
 * from which the listener has to fetch further details through another interface. The number after
 * a method is its slot in the virtual table, counted from 3 because IUnknown fills 0 to 2, so
 * callers and implementers must be built with the same method order.
 */
#pragma once
// Event-source and listener interfaces. A control fires an event by asking
// each registered listener for one of these interfaces and calling one method;
// listeners that do not answer are skipped. The first argument is always the
// sender. Results are ignored.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ControlState.h"
#include "interfaces/Input.h"

// Source and listener must agree on these ids exactly. If one side is built with a different
// value, the query for the interface fails and the listener is passed over without an error.
OSTREL_GUID(IID_IEventSource, 0x5DE44BA3, 0xD435, 0x11D3, 0xB6, 0x54, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85);
OSTREL_GUID(IID_IFocusListener, 0xA713A921, 0xB537, 0x4F82, 0xA0, 0x8A, 0x27, 0xBE, 0xF0, 0x93, 0x63, 0x4D);
OSTREL_GUID(IID_IDragListener, 0xAA72609D, 0xDDBE, 0x4B1E, 0xA3, 0xC3, 0x6B, 0x39, 0xBD, 0x3D, 0x7A, 0x9A);
OSTREL_GUID(IID_ITextListener, 0x7468B560, 0xE570, 0x11D3, 0x95, 0x05, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_ISelectionListener, 0xF01A5510, 0x6F09, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_INotifierListener, 0x4F2BE3B0, 0x73CC, 0x11D4, 0x95, 0x18, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IActivateListener, 0x905A8DB5, 0x3B12, 0x11D4, 0x94, 0xF2, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IButtonListener, 0xFF69B2E0, 0xDE5D, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IToggleListener, 0x56669D50, 0xDE60, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IScrollListener, 0xBDF02DC6, 0xDA68, 0x11D3, 0x94, 0xEE, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IValueListener, 0xDA34EC62, 0xF090, 0x11D3, 0x94, 0xEF, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IListItemListener, 0xCC674D20, 0x6F0C, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IMenuListener, 0x373D6369, 0x4932, 0x11D4, 0x94, 0xF2, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_ISpinListener, 0xDA34EC64, 0xF090, 0x11D3, 0x94, 0xEF, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IWindowListener, 0x74FE0231, 0x7263, 0x11D4, 0x95, 0x0A, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

// Where listeners register with a control (or another event source).
struct IEventSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) = 0;     // 3
  // COM guarantees a stable pointer per object just for the IUnknown obtained by QueryInterface;
  // other interface pointers of the same object may differ. Pass the pointer that was given to
  // AddListener.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) = 0;  // 4
};

struct IFocusListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FocusGained(IFocusable* sender) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE FocusLost(IFocusable* sender) = 0;    // 4
};

// A drag handle's drag; points are in the handle's coordinates.
struct IDragListener : IUnknown {
  // The start point is the base for the offsets in DragMoved. A drag begun at (10, 4) that reaches
  // (25, 1) reports (15, -3), the total distance so far, so adding up successive offsets would
  // count movement twice.
  virtual HRESULT STDMETHODCALLTYPE DragStarted(IUnknown* handle, const MouseEvent* at) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE DragEnded(IUnknown* handle, const MouseEvent* at) = 0;    // 4
  // 5: `offset` is the point minus the start point.
  virtual HRESULT STDMETHODCALLTYPE DragMoved(IUnknown* handle, const MouseEvent* at, const POINT* offset) = 0;
};

struct ITextListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TextChanged(IUnknown* sender) = 0;  // 3
};

struct ISelectionListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) = 0;  // 3
};

// A notifier's timer: stopped, programmed run ended, tick.
struct INotifierListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE NotifierStopped(IUnknown* sender) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE NotifierRunEnded(IUnknown* sender) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE NotifierTick(IUnknown* sender) = 0;      // 5
};

struct IActivateListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) = 0;  // 3
};

struct IButtonListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ButtonPressed(IUnknown* sender) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE ButtonReleased(IUnknown* sender) = 0;  // 4
};

struct IToggleListener : IUnknown {
  // Test `state` against 0, not 1, since any non-zero value means on. A handler can correct the
  // sender with SetState, which raises no event and so does not call it again.
  virtual HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) = 0;  // 3
};

// A range control's thumb drag and value changes.
struct IScrollListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl* sender) = 0;         // 3
  // `value` is in the units of the sender's range, not a fraction. With a range of 50 to 250, a
  // value of 100 lies (100 - 50) / (250 - 50) = 0.25 of the way along. SetRange accepts equal
  // limits, so check for a zero span before dividing.
  virtual HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl* sender) = 0;           // 5
};

// A scroll bar's line and page steps.
struct IValueListener : IUnknown {
  // Down comes before up here but after it in ISpinListener. The signatures are identical, so
  // swapping slots would compile and reverse the direction.
  virtual HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown* sender) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown* sender) = 0;    // 4
  virtual HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown* sender) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown* sender) = 0;    // 6
};

struct IListItemListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown* sender, long index) = 0;  // 3
};

struct IMenuListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown* menu) = 0;   // 4
};

struct ISpinListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SpunUp(IUnknown* sender) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE SpunDown(IUnknown* sender) = 0;  // 4
};

// Returning a failure from WindowCloseQuery does not stop the close; just `*proceed` does. If the
// second of three listeners clears it, the first has been asked, the third has not, and the window
// stays open, so being asked is no reason to release resources.
struct IWindowListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long active) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long state) = 0;  // 4
  // 5: a vote on closing; a listener that clears *proceed stops the close and
  // the listeners after it are not asked.
  virtual HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) = 0;
};

// Pairs each interface type with its id. A mismatched pair would let a caller treat one
// interface's table as another's and call the wrong method.
OSTREL_INTERFACE_ID(IEventSource, IID_IEventSource);
OSTREL_INTERFACE_ID(IFocusListener, IID_IFocusListener);
OSTREL_INTERFACE_ID(IDragListener, IID_IDragListener);
OSTREL_INTERFACE_ID(ITextListener, IID_ITextListener);
OSTREL_INTERFACE_ID(ISelectionListener, IID_ISelectionListener);
OSTREL_INTERFACE_ID(INotifierListener, IID_INotifierListener);
OSTREL_INTERFACE_ID(IActivateListener, IID_IActivateListener);
OSTREL_INTERFACE_ID(IButtonListener, IID_IButtonListener);
OSTREL_INTERFACE_ID(IToggleListener, IID_IToggleListener);
OSTREL_INTERFACE_ID(IScrollListener, IID_IScrollListener);
OSTREL_INTERFACE_ID(IValueListener, IID_IValueListener);
OSTREL_INTERFACE_ID(IListItemListener, IID_IListItemListener);
OSTREL_INTERFACE_ID(IMenuListener, IID_IMenuListener);
OSTREL_INTERFACE_ID(ISpinListener, IID_ISpinListener);
OSTREL_INTERFACE_ID(IWindowListener, IID_IWindowListener);
