#pragma once
// Control faces that event senders are passed as: the on/off state of toggle
// controls and the value of range controls.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IToggleState, 0x224F1800, 0xDE60, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IValueControl, 0xBDF02DC5, 0xDA68, 0x11D3, 0x94, 0xEE, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IToggleState : IUnknown {
  virtual long STDMETHODCALLTYPE GetState() = 0;                // 3: 0 off, else on
  virtual HRESULT STDMETHODCALLTYPE SetState(long state) = 0;  // 4
};

struct IValueControl : IUnknown {
  // 3: E_INVALIDARG when maximum < minimum.
  virtual HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;  // 5: clamped into the range
  virtual double STDMETHODCALLTYPE GetValue() = 0;              // 6
};

OSTREL_INTERFACE_ID(IToggleState, IID_IToggleState);
OSTREL_INTERFACE_ID(IValueControl, IID_IValueControl);
