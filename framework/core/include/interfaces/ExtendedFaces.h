#pragma once
// Faces of the extended library's list, weighted column, check-list box and
// HTML window components, and the events they fire.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IScrollBarClient, 0xF57D2E70, 0xB435, 0x11D4, 0x95, 0xDC, 0x00, 0x90, 0x27, 0x62, 0x15, 0xEE);
OSTREL_GUID(IID_IWeightedLayoutParams, 0x982CEC03, 0x2044, 0x11D4, 0xAD, 0xDB, 0x00, 0xD0, 0xB7, 0x07, 0x76, 0xDD);
OSTREL_GUID(IID_ICheckListBox, 0x8575B930, 0x6F09, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_ICheckStateListener, 0x2C4E8230, 0x6F0A, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IHtmlWindow, 0xCF260280, 0xFAAB, 0x11D3, 0x95, 0x0E, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IHtmlWindowListener, 0x04EEAC30, 0xFABD, 0x11D3, 0x95, 0x0E, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

// A component scrolled by a scroll bar it is handed.
struct IScrollBarClient : IUnknown {
  // 3: keeps the bar's IValueControl in place of the previous one; S_OK when
  // one is kept now, S_FALSE when not (null or no value control).
  virtual HRESULT STDMETHODCALLTYPE SetScrollBar(IUnknown* bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;  // 4: 0x80040009
};

// Alignments of a child in its slot: 0 centre, 1 top left, 2 top, 3 top
// right, 4 right, 5 bottom right, 6 bottom, 7 bottom left, 8 left.
struct IWeightedLayoutParams : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetDefaults(USHORT alignment, USHORT weight, BOOL stretchWidth,
                                                BOOL stretchHeight) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetChildParams(IUnknown* child, USHORT alignment, USHORT weight,
                                                   BOOL stretchWidth, BOOL stretchHeight) = 0;  // 4
};

// Checked states (1 checked, 0 not) of a check-list box's items.
struct ICheckListBox : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetChecked(long index, long state) = 0;           // 3
  virtual HRESULT STDMETHODCALLTYPE SetCheckedAndNotify(long index, long state) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE UncheckAllAndNotify() = 0;                        // 5
  virtual HRESULT STDMETHODCALLTYPE UncheckAll() = 0;                                 // 6
  virtual long STDMETHODCALLTYPE IsChecked(long index) = 0;                           // 7
  virtual long STDMETHODCALLTYPE GetCheckedCount() = 0;                               // 8
  // 9: in: the capacity of `indices`; out: the number written.
  virtual HRESULT STDMETHODCALLTYPE GetCheckedIndices(long* indices, long* count) = 0;
};

struct ICheckStateListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CheckStateChanged(IUnknown* box, long index, long state) = 0;  // 3
};

struct IHtmlWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Navigate(const char* url) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;                  // 4
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                     // 5
};

// A listener that calls the window's Stop in BeforeNavigate cancels the
// navigation.
struct IHtmlWindowListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeforeNavigate(IUnknown* window, const char* url) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE NavigateComplete(IUnknown* window) = 0;                 // 4
};

OSTREL_INTERFACE_ID(IScrollBarClient, IID_IScrollBarClient);
OSTREL_INTERFACE_ID(IWeightedLayoutParams, IID_IWeightedLayoutParams);
OSTREL_INTERFACE_ID(ICheckListBox, IID_ICheckListBox);
OSTREL_INTERFACE_ID(ICheckStateListener, IID_ICheckStateListener);
OSTREL_INTERFACE_ID(IHtmlWindow, IID_IHtmlWindow);
OSTREL_INTERFACE_ID(IHtmlWindowListener, IID_IHtmlWindowListener);
