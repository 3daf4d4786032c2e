#pragma once
// The few operations the product calls on registered window managers whose
// own faces come with their subsystems: each by its slot.
#include <unknwn.h>

// The audience managers take the parent window kept from StartUp (their
// operation 6).
struct IParentWindowTaker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetParentWindow(IUnknown* parent) = 0;  // 6
};

// A window manager's show operation (its slot 5).
struct IShownWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;  // 5
};
