#pragma once
// The steps of a range control (slider, scroll bar): the line increment of
// its arrows and the page increment of its track. Doubles throughout.
#include <unknwn.h>

#include "core/Guid.h"

OSTREL_GUID(IID_IRangeControl, 0xC2742402, 0x84DC, 0x11D4, 0x94, 0xF9, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IRangeControl : IUnknown {
  virtual double STDMETHODCALLTYPE GetIncrement() = 0;                       // 3
  virtual HRESULT STDMETHODCALLTYPE SetIncrement(double increment) = 0;      // 4
  virtual double STDMETHODCALLTYPE GetPageIncrement() = 0;                   // 5
  virtual HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) = 0;  // 6
};

OSTREL_INTERFACE_ID(IRangeControl, IID_IRangeControl);
