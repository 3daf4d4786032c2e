#pragma once
// The output tray's faces: the actor that shows the selected job's outputs,
// the two faces of the main window manager the tray and its context menu
// call, and the popup menus whose active region the manager keeps in step
// with their panes. Points are screen points.
#include <windows.h>

#include "core/com/Guid.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/JobRecord.h"

OSTREL_GUID(CLSID_OutputTrayActor, 0x33E710F1, 0x7178, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_OutputTrayContextMenuActor, 0x33E710F2, 0x7178, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(CLSID_ResizingContextMenuActor, 0x8BD05761, 0x6C20, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinOutputTrayActor, 0x1FCAF491, 0x6F53, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinOutputTrayClient, 0x6A51E321, 0x8AAF, 0x11D5, 0x93, 0x6A, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinOutputMenuClient, 0x9DEE5F31, 0x716D, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinResizingMenuActor, 0x50F7DEA1, 0x5BA1, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

struct IKestrinOutputTrayActor : IUnknown {
  // 3: row i shows bag i with its state record i; rows beyond them go.
  virtual HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                               const JobOutputState* states) = 0;
  virtual LONG STDMETHODCALLTYPE GetRowCount() = 0;                 // 4
  virtual HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE Notify(LONG value) = 0;         // 6: nothing
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                // 7-10: E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  // 11: E_FAIL unless exactly one row is selected.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedOutput(LONG* index) = 0;
  virtual HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* row) = 0;  // 12
  virtual BOOL STDMETHODCALLTYPE Reserved13() = 0;                  // 13, 14: false
  virtual BOOL STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;               // 15: E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE GetPopupPoint(POINT* point, SIZE* size) = 0;  // 16
  virtual BOOL STDMETHODCALLTYPE HasFocus() = 0;                    // 17
  virtual HRESULT STDMETHODCALLTYPE TakeFocus(LONG flag) = 0;       // 18
};

struct IKestrinOutputTrayClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SelectedOutputChanged(LONG index) = 0;              // 3: -1 none
  virtual HRESULT STDMETHODCALLTYPE ActivateOutput(LONG index) = 0;                     // 4
  virtual HRESULT STDMETHODCALLTYPE RemoveOutput(LONG index) = 0;                       // 5
  virtual HRESULT STDMETHODCALLTYPE EnableCommand(const char* name, LONG enabled) = 0;  // 6
  virtual LONG STDMETHODCALLTYPE IsEncodingSelected() = 0;                              // 7
};

struct IKestrinOutputMenuClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddFileOutput() = 0;                                // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                    // 4
  virtual HRESULT STDMETHODCALLTYPE EditOutput(LONG x, LONG y) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE RemoveOutput(LONG x, LONG y) = 0;                   // 6
  virtual HRESULT STDMETHODCALLTYPE AddServerOutput() = 0;                              // 7
  // 8: non-zero when an output row is under the point.
  virtual LONG STDMETHODCALLTYPE OutputRowAtPoint(LONG x, LONG y, LONG* row) = 0;
  virtual LONG STDMETHODCALLTYPE IsEncodingSelected() = 0;                              // 9
  virtual LONG STDMETHODCALLTYPE SeveralJobsSelected() = 0;                             // 10
  virtual LONG STDMETHODCALLTYPE IsServerDestination(LONG index) = 0;                   // 11
};

struct IKestrinResizingMenuActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetRegion(RECT* region) = 0;  // 3
  // 4: E_INVALIDARG for an empty rectangle.
  virtual HRESULT STDMETHODCALLTYPE SetRegion(LONG left, LONG top, LONG right, LONG bottom) = 0;
};

OSTREL_INTERFACE_ID(IKestrinOutputTrayActor, IID_IKestrinOutputTrayActor);
OSTREL_INTERFACE_ID(IKestrinOutputTrayClient, IID_IKestrinOutputTrayClient);
OSTREL_INTERFACE_ID(IKestrinOutputMenuClient, IID_IKestrinOutputMenuClient);
OSTREL_INTERFACE_ID(IKestrinResizingMenuActor, IID_IKestrinResizingMenuActor);
