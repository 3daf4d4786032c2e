#pragma once
// The native window component with size limits: the base of the native
// control wrappers. Without "minsize" and "maxsize" both limits are the
// configured size.
#include "core/components/NativeWindowBase.h"

class NativeControlBase : public AddFaces<NativeWindowBase, ISizeConstraints> {
 public:

  // The native window's attributes, then "minsize" and "maxsize" over the
  // default limits.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // 28/29: the limits before "minsize" and "maxsize" are read; the current
  // size by default, and the maximum follows the minimum.
  virtual HRESULT STDMETHODCALLTYPE GetDefaultMinSize(SIZE* size);
  virtual HRESULT STDMETHODCALLTYPE GetDefaultMaxSize(SIZE* size);

  // ISizeConstraints
  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;

  void SetMinSize(SIZE size) { minimum_ = size; }
  void SetMaxSize(SIZE size) { maximum_ = size; }

 protected:
  NativeControlBase() = default;
  ~NativeControlBase() override = default;

  // "minsize" and "maxsize" of the element over the default limits.
  void ReadSizeLimits(IKSOXmlElement* element);

 private:
  SIZE minimum_{1, 1};
  SIZE maximum_{0xFFFF, 0xFFFF};
};
